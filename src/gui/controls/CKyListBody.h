#pragma once

#include <wx/longlong.h>
#include <wx/vscroll.h>

class CKyListCtrl;

// The rows of a CKyListCtrl below its header: paints them and turns keys and clicks into
// selection and check changes.
class CKyListBody : public wxVScrolledWindow {
 public:
  explicit CKyListBody(CKyListCtrl* list);

  int rowHeight() const;
  // Measures the rows again: their font, images or resolution changed.
  void forgetMeasures();
  bool SetFont(const wxFont& font) override;
  // Columns wider than the window scroll sideways, the header with them.
  void updateHorizontalScroll();
  int horizontalOffset() const { return horizontalOffset_; }
  void scrollHorizontallyTo(int offset);
  // The check box of a row's first cell, in client coordinates of the row's rectangle.
  wxRect checkBoxRect(const wxRect& rowRect) const;
  // How wide a cell of the column must be to show the text whole: the text with the cell's
  // padding, in the first column also its check box and image.
  int cellWidthFor(int column, const wxString& text) const;

 protected:
  wxCoord OnGetRowHeight(size_t row) const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onChar(wxKeyEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftDoubleClick(wxMouseEvent& event);
  void onFocus(wxFocusEvent& event);
  void onScroll(wxScrollWinEvent& event);
  void onSize(wxSizeEvent& event);
  int columnsWidth() const;
  wxSize checkBoxSize() const;
  void paintRow(wxDC& dc, int row, const wxRect& rowRect);
  void activate(int row);

  CKyListCtrl* list_;
  // Letters typed in quick succession jump to the first row whose text starts with them.
  wxString typedPrefix_;
  int horizontalOffset_ = 0;
  wxLongLong lastTyped_ = 0;
  // Measured on first use. The scrolled window asks every row's height whenever the row count
  // changes, and the toolkit's check box size is slow to ask: measured anew each time, filling a
  // list grew with the square of its rows.
  mutable int rowHeight_ = 0;
  mutable wxSize checkBoxSize_;
};
