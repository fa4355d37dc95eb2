#pragma once
// The summary at the bottom of the left column: the selected day's date in a title strip, one
// row per transaction (name, amount in the colour of its kind, approval mark) or "No
// transactions", then the day's opening total, income, expense, difference and closing total.
// A click in the narrow column left of a counted row approves it or takes the approval back,
// as an edit of the plan. The pane scrolls when the day is longer than the pane.

#include <wx/scrolwin.h>

#include "core/app/DocumentViews.h"
#include "core/calendar/SummaryLayout.h"
#include "gui/calendar/CResourceImage.h"

class CFintrelDoc;
class wxGraphicsContext;

class CSummaryView : public wxScrolled<wxWindow>, public fintrel::DocumentView {
 public:
  CSummaryView(wxWindow* parent, CFintrelDoc& document);
  ~CSummaryView() override;
  CSummaryView(const CSummaryView&) = delete;
  CSummaryView& operator=(const CSummaryView&) = delete;

  bool AcceptsFocus() const override { return true; }
  void onDocumentUpdate(CFintrelDoc& document) override;

  // Paints the pane as scrolled to scrollY; returns the height the content needs (0 without a
  // day).
  int draw(wxGraphicsContext& gc, wxSize client, int scrollY);
  // The height of the transaction rows and the summary lines, for the pane's font.
  int rowHeight() const { return rowHeight_; }
  // A left click at a point of the scrolled content; true when it flipped an approval.
  bool clickAt(int x, int y);

 private:
  void drawItems(wxGraphicsContext& gc, wxSize client, int scrollY);
  int drawSummary(wxGraphicsContext& gc, wxSize client);
  void onPaint(wxPaintEvent& event);
  void onLeftDown(wxMouseEvent& event);

  CFintrelDoc& document_;
  CResourceImage headerImage_;
  CResourceImage approvalMark_;
  wxFont rowFont_;
  wxFont summaryFont_;
  wxFont titleFont_;
  int rowHeight_ = fintrel::kSummaryRowHeight;
  int contentHeight_ = 0;
};
