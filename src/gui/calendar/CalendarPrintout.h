#pragma once
// The month calendar on one printed page: the month's title, then the month as the window shows
// it, scaled to the page's width (portrait) or height (landscape).

#include <wx/print.h>

class CMainView;

class CalendarPrintout : public wxPrintout {
 public:
  CalendarPrintout(CMainView& view, const wxString& title);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  // Where the month goes on a page of that size, for a month picture of that size.
  static wxRect pictureRect(wxSize page, wxSize picture);

 private:
  CMainView& view_;
};
