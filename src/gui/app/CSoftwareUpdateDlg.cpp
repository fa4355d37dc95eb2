/*
 * Lays out a fixed picture of an update in progress: banner, status, gauge, link texts and two
 * buttons. The constructor sets every state the dialog has, and Cancel is the one button that ends
 * it.
 */
#include "gui/app/CSoftwareUpdateDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "gui/app/ResourceImages.h"
#include "gui/controls/DialogButtons.h"

namespace {
constexpr int bannerPicture = 228;
}

CSoftwareUpdateDlg::CSoftwareUpdateDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Software Update")) {
  const int gap = FromDIP(8);
  auto* top = new wxBoxSizer(wxVERTICAL);
  const wxBitmapBundle banner = fintrel::gui::loadResourceBundle(bannerPicture);
  // Without the picture the dialog simply starts at the separator line.
  if (banner.IsOk()) top->Add(new wxStaticBitmap(this, wxID_ANY, banner), 0, wxALIGN_CENTER_HORIZONTAL);
  top->Add(new wxStaticLine(this), 0, wxEXPAND);

  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(this, ID_TITLE, _("Software Update"));
  title->SetFont(title->GetFont().Bold());
  body->Add(title, 0, wxBOTTOM, gap);
  body->Add(new wxStaticText(this, ID_STATUS, _("Connecting to server...")), 0, wxBOTTOM, gap / 2);
  // The range is 100 and the gauge starts at 0; no timer or handler here moves it.
  auto* progress = new wxGauge(this, ID_PROGRESS, 100, wxDefaultPosition, wxSize(FromDIP(360), -1));
  body->Add(progress, 0, wxEXPAND | wxBOTTOM, gap);
  // This label and the link below start out empty, but each has its own id.
  body->Add(new wxStaticText(this, ID_DETAIL, wxString()), 0, wxEXPAND | wxBOTTOM, gap);
  body->Add(new wxStaticText(this, ID_LINK_CAPTION, _("Download from this")), 0, wxBOTTOM, gap / 2);
  body->Add(new wxStaticText(this, ID_LINK, wxString()), 0, wxEXPAND);
  top->Add(body, 1, wxEXPAND | wxALL, FromDIP(12));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The spacer takes up the spare width and pushes both buttons to the right edge.
  buttons->AddStretchSpacer();
  auto* download = new wxButton(this, ID_DOWNLOAD, _("Download and start Install"));
  buttons->Add(download, 0, wxRIGHT, gap);
  auto* cancel = fintrel::gui::createStandardButton(this, wxID_CANCEL);
  buttons->Add(cancel);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));

  // There is nothing to download: the button is inert, and Enter and Escape both cancel.
  download->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
  cancel->SetDefault();
  cancel->SetFocus();
  SetEscapeId(wxID_CANCEL);
  // Fitting comes after all controls are added, and centring after fitting, because each step
  // depends on the size the one before produced.
  SetSizerAndFit(top);
  CentreOnParent();
}
