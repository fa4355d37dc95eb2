#pragma once

#include <wx/vscroll.h>

class CKyListCtrl;

// The rows of a CKyListCtrl below its header: paints them and turns keys and clicks into
// selection and check changes.
class CKyListBody : public wxVScrolledWindow {
 public:
  explicit CKyListBody(CKyListCtrl* list);

  int rowHeight() const;
  // The check box of a row's first cell, in client coordinates of the row's rectangle.
  wxRect checkBoxRect(const wxRect& rowRect) const;

 protected:
  wxCoord OnGetRowHeight(size_t row) const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftDoubleClick(wxMouseEvent& event);
  void onFocus(wxFocusEvent& event);
  void paintRow(wxDC& dc, int row, const wxRect& rowRect);
  void activate(int row);

  CKyListCtrl* list_;
};
