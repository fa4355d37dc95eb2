/*
 * Builds the About box as a single column and sizes it to its contents. The constructor stacks the
 * picture, or the name and version in its place, above the maker, the web link and the OK button.
 * The result of webPage() decides whether the link is shown. Both text functions are static, so
 * they can be used without opening the box.
 */
#include "gui/app/CAboutDlg.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "core/app/WebAddresses.h"
#include "core/services/CLanguage.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"
#include "gui/controls/DialogButtons.h"

#ifndef FINTREL_VERSION_TEXT
// Keeps the file compiling when the build defines no version text.
#define FINTREL_VERSION_TEXT ""
#endif

namespace {
constexpr int aboutPicture = 176;
}

wxString CAboutDlg::captionText() {
  return fintrel::gui::toWx(languageObject().currentTexts(177)) + " - " + wxString::FromUTF8(FINTREL_VERSION_TEXT);
}

wxString CAboutDlg::webPage() {
  const std::u16string page = fintrel::webPageAddress(fintrel::WebPage::WebSite);
  // The link opens a browser: nothing but a secure web address goes there.
  return fintrel::isSecureWebAddress(page) ? fintrel::gui::toWx(page) : wxString();
}

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, captionText()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  const wxBitmapBundle picture = fintrel::gui::loadResourceBundle(aboutPicture);
  if (picture.IsOk()) {
    top->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(12));
  } else {
    // Without the picture the box still names the program.
    auto* name = new wxStaticText(this, wxID_ANY, fintrel::gui::toWx(languageObject().currentTexts(177)));
    // Twice the size of the control's own font, so it follows the user's font setting.
    name->SetFont(name->GetFont().Bold().Scaled(2.0f));
    top->Add(name, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, FromDIP(24));
    auto* version = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(FINTREL_VERSION_TEXT));
    top->Add(version, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(4));
  }

  top->Add(new wxStaticText(this, ID_MAKER_LABEL, "Quillmere"), 0,
           wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  const wxString page = webPage();
  // The control is made even without a page, so its ID always exists. It gets placeholders then,
  // because wxHyperlinkCtrl does not accept an empty label together with an empty address.
  auto* link = new wxHyperlinkCtrl(this, ID_WEB_LINK, page.empty() ? wxString(" ") : page,
                                   page.empty() ? wxString("https://") : page);
  link->Show(!page.empty());
  top->Add(link, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));

  top->Add(fintrel::gui::createDialogButtons(*this, wxOK, false), 0, wxEXPAND | wxALL, FromDIP(12));
  SetSizerAndFit(top);
  // Comes after SetSizerAndFit, which sets a minimum from the contents and would replace this one.
  // The -1 leaves the height without a minimum.
  SetMinSize(wxSize(FromDIP(320), -1));
  Fit();
  // The focus starts on OK rather than on the link, so a key press does not open the browser.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
  CentreOnParent();
}
