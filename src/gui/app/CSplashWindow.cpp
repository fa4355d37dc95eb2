/*
 * Draws the start-up window from a picture resource, or from system colours and the program name
 * when the picture is missing. Its title is never visible on the borderless frame, but onPaint
 * reads it back as the text to draw.
 */
#include "gui/app/CSplashWindow.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "core/services/CLanguage.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"

namespace {
constexpr int splashPicture = 291;
}

CSplashWindow::CSplashWindow()
    : wxFrame(nullptr, wxID_ANY, fintrel::gui::toWx(languageObject().currentTexts(177)), wxDefaultPosition,
              wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR),
      picture_(fintrel::gui::loadResourceBundle(splashPicture)) {
  // wxAutoBufferedPaintDC requires this style; it also leaves the whole background to onPaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetClientSize(FromDIP(wxSize(width, height)));
  Centre(wxBOTH);
  Bind(wxEVT_PAINT, &CSplashWindow::onPaint, this);
}

void CSplashWindow::showNow() {
  ShowWithoutActivating();
  // Paints at once instead of waiting for the event loop, which start-up work would hold up.
  Update();
}

void CSplashWindow::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  if (picture_.IsOk()) {
    const wxBitmap bitmap = picture_.GetBitmap(size);
    dc.DrawBitmap(bitmap, 0, 0);
    return;
  }
  // Without its picture the splash still says what is starting.
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(wxPoint(0, 0), size);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(22);
  font.MakeBold();
  dc.SetFont(font);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  const wxString name = GetTitle();
  const wxSize text = dc.GetTextExtent(name);
  // Centres the name: in a width of 340, a text 120 wide starts at (340 - 120) / 2 = 110.
  dc.DrawText(name, (size.x - text.x) / 2, (size.y - text.y) / 2);
}
