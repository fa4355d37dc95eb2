#pragma once
// The daily bar chart in the middle of the left column: the shown month's closing totals as 31
// bars around a zero line, with dashed value lines and their labels under a title strip. The
// selected day's bar is brighter. It has no input and repaints on every update of the document.

#include <wx/window.h>

#include "core/app/DocumentViews.h"
#include "gui/calendar/CResourceImage.h"

class CFintrelDoc;
class wxGraphicsContext;

class CChartView : public wxWindow, public fintrel::DocumentView {
 public:
  CChartView(wxWindow* parent, CFintrelDoc& document);
  ~CChartView() override;
  CChartView(const CChartView&) = delete;
  CChartView& operator=(const CChartView&) = delete;

  bool AcceptsFocus() const override { return true; }
  void onDocumentUpdate(CFintrelDoc& document) override;
  void createTitleFont();
  void draw(wxGraphicsContext& gc, wxSize client);

 private:
  void drawHeader(wxGraphicsContext& gc, wxSize client);
  void drawBars(wxGraphicsContext& gc, int paneHeight);
  void onPaint(wxPaintEvent& event);

  CFintrelDoc& document_;
  CResourceImage headerImage_;
  wxFont titleFont_;
  wxFont labelFont_;
};
