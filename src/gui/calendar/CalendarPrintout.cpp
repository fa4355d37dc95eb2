/*
 * Prints the calendar's picture on a single page under the month's title. For the page, logical
 * units are first mapped to printer pixels, then margins, title and picture are laid out in those
 * units and drawn. The title shrinks until it fits, and the picture is scaled by the device
 * context.
 */
#include "gui/calendar/CalendarPrintout.h"

#include <wx/cmndata.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/app/CFintrelDoc.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CMainView.h"
#include "gui/dialogs/LogFontConversion.h"

CalendarPrintout::CalendarPrintout(CMainView& view, const wxString& title, const wxPageSetupDialogData* pageSetup)
    : wxPrintout(title), view_(view) {
  if (pageSetup != nullptr) {
    marginTopLeft_ = pageSetup->GetMarginTopLeft();
    marginBottomRight_ = pageSetup->GetMarginBottomRight();
  }
}

void CalendarPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = 1;
  *pageFrom = 1;
  *pageTo = 1;
}

fintrel::PrintPage CalendarPrintout::printPage() const {
  fintrel::PrintPage page;
  GetPageSizePixels(&page.width, &page.height);
  wxRect paper = GetPaperRectPixels();
  // Without a paper rectangle the page area stands in for it.
  if (paper.IsEmpty()) paper = wxRect(0, 0, page.width, page.height);
  page.paper = {paper.x, paper.y, paper.width, paper.height};
  int dotsX = 0;
  int dotsY = 0;
  GetPPIPrinter(&dotsX, &dotsY);
  page.dotsPerInch = dotsX;
  // A printer that reports no resolution is taken as 600 dots per inch. That is about 23.62 units
  // per millimetre, so a margin of 10 mm becomes 236 units.
  const double perMillimetre = (dotsX > 0 ? dotsX : 600) / 25.4;
  const auto units = [perMillimetre](int millimetres) {
    return static_cast<int>(std::lround(millimetres * perMillimetre));
  };
  page.marginLeft = units(marginTopLeft_.x);
  page.marginTop = units(marginTopLeft_.y);
  page.marginRight = units(marginBottomRight_.x);
  page.marginBottom = units(marginBottomRight_.y);
  return page;
}

bool CalendarPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  // Returning false makes wx end the print job.
  if (dc == nullptr || page != 1) return false;
  // One logical unit is one unit of the printer, on paper and in the preview's smaller picture.
  MapScreenSizeToDevice();
  const CFintrelDoc& document = view_.document();
  const wxBitmap picture = view_.printBitmap();
  const int fontHeight = document.settings != nullptr ? document.settings->defaultFont.lfHeight : 0;
  const fintrel::PrintLayout layout =
      fintrel::calendarPrintLayout(printPage(), picture.GetWidth(), picture.GetHeight(), fontHeight);
  drawTitle(*dc, layout);
  drawPicture(*dc, layout, picture);
  return true;
}

void CalendarPrintout::drawTitle(wxDC& dc, const fintrel::PrintLayout& layout) {
  const CFintrelDoc& document = view_.document();
  if (document.settings == nullptr || document.utilFuncs == nullptr || layout.titleHeight <= 0) return;
  const wxString title = fintrel::gui::toWx(document.utilFuncs->monthYearText(document.shownYear, document.shownMonth));
  LOGFONTW record = document.settings->defaultFont;
  // A negative height asks for the character height without the font's internal leading.
  record.lfHeight = -layout.titleHeight;
  wxFont font = fintrel::gui::fontFromLogFont(record);
  // Measured on the device itself, as it will draw it; a title too long for the page shrinks.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Each round shrinks the font by the measured scale and 2 percent more, to absorb rounding: 20
    // points at scale 0.5 become 9.8. If the title still does not fit after eight rounds, it is
    // not drawn.
    dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(title, &width, &height);
    const double scale = fintrel::titleScale(layout, width, height);
    if (scale >= 1.0) {
      dc.SetTextForeground(*wxBLACK);
      dc.DrawText(title, layout.titleX, layout.titleY);
      return;
    }
    if (scale <= 0.0) return;
    font.SetFractionalPointSize(font.GetFractionalPointSize() * scale * 0.98);
  }
}

// The smaller of the two ratios keeps the proportions: a picture of 1000 x 800 in a box of 4000 x
// 2400 gets min(4, 3) = 3 and prints as 3000 x 2400.
void CalendarPrintout::drawPicture(wxDC& dc, const fintrel::PrintLayout& layout, const wxBitmap& picture) {
  if (layout.picture.empty() || !picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
  // The device scales the picture: a printer gets the window's pixels, not a page-sized copy.
  const double scale = std::min(static_cast<double>(layout.picture.width) / picture.GetWidth(),
                                static_cast<double>(layout.picture.height) / picture.GetHeight());
  double userX = 1.0;
  double userY = 1.0;
  dc.GetUserScale(&userX, &userY);
  const wxPoint origin = dc.GetDeviceOrigin();
  // Converted while the old scale still applies. The corner then becomes the device origin, so the
  // picture can be drawn at 0, 0 and its position is not multiplied by the new scale.
  const wxPoint corner = dc.LogicalToDevice(layout.picture.x, layout.picture.y);
  dc.SetDeviceOrigin(corner.x, corner.y);
  dc.SetUserScale(userX * scale, userY * scale);
  dc.DrawBitmap(picture, 0, 0);
  // Scale and origin are put back, so that later drawing on this device context uses the page's
  // units again.
  dc.SetUserScale(userX, userY);
  dc.SetDeviceOrigin(origin.x, origin.y);
}
