#pragma once
// The month calendar on one printed page: the month's title, then the month as the window shows
// it, as large as the page allows inside its margins. The same page goes to a printer and to the
// preview.

#include <wx/gdicmn.h>
#include <wx/print.h>

#include "core/calendar/PrintPageLayout.h"

class CMainView;
class wxPageSetupDialogData;

class CalendarPrintout : public wxPrintout {
 public:
  // The page setup's margins, when given, are kept clear as well as the page's own.
  CalendarPrintout(CMainView& view, const wxString& title, const wxPageSetupDialogData* pageSetup = nullptr);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  // The page the printer or the preview gave, in its device units.
  fintrel::PrintPage printPage() const;

 private:
  void drawTitle(wxDC& dc, const fintrel::PrintLayout& layout);
  static void drawPicture(wxDC& dc, const fintrel::PrintLayout& layout, const wxBitmap& picture);

  CMainView& view_;
  // Millimetres from the sheet's edges.
  wxPoint marginTopLeft_;
  wxPoint marginBottomRight_;
};
