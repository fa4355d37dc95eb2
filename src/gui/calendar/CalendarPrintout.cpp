#include "gui/calendar/CalendarPrintout.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cstdlib>

#include "core/app/CFintrelDoc.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/GuiFont.h"
#include "gui/dialogs/LogFontConversion.h"

CalendarPrintout::CalendarPrintout(CMainView& view, const wxString& title) : wxPrintout(title), view_(view) {}

void CalendarPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = 1;
  *pageFrom = 1;
  *pageTo = 1;
}

wxRect CalendarPrintout::pictureRect(wxSize page, wxSize picture) {
  if (picture.x <= 0 || picture.y <= 0) return {};
  if (page.x < page.y) {
    const int width = page.x - 300;
    return {150, 500, width, static_cast<int>(static_cast<long long>(picture.y) * width / picture.x)};
  }
  const int height = page.y - 700;
  return {150, 500, static_cast<int>(static_cast<long long>(picture.x) * height / picture.y), height};
}

bool CalendarPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || page != 1) return false;
  CFintrelDoc& document = view_.document();
  if (document.settings != nullptr && document.utilFuncs != nullptr) {
    LOGFONTW titleFont = document.settings->defaultFont;
    titleFont.lfHeight *= 14;
    dc->SetFont(fintrel::gui::fontFromLogFont(titleFont));
    dc->SetTextForeground(*wxBLACK);
    dc->DrawText(fintrel::gui::toWx(document.utilFuncs->monthYearText(document.shownYear, document.shownMonth)), 150,
                 200);
  }
  const wxBitmap picture = view_.printBitmap();
  const wxRect target = pictureRect(dc->GetSize(), picture.GetSize());
  if (target.width <= 0 || target.height <= 0) return true;
  const wxImage scaled = picture.ConvertToImage().Scale(target.width, target.height, wxIMAGE_QUALITY_HIGH);
  dc->DrawBitmap(wxBitmap(scaled), target.x, target.y);
  return true;
}
