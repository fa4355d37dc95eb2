/*
 * Asks for the password of a file and hands it to the controller. OK is enabled by the
 * controller's okEnabled test, run on each change of the text and once more in onOK. The dialog
 * ends with wxID_OK after the controller has received the password; nothing is passed to it on
 * Cancel.
 */
#include "gui/dialogs/CGetPasswdWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CGetPasswd.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/DialogButtons.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CGetPasswdWindow::CGetPasswdWindow(wxWindow* parent, CGetPasswd& controller)
    : wxDialog(parent, wxID_ANY, _("File is password protected")), controller_(controller) {
  const int gap = FromDIP(8);
  auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  grid->Add(new wxStaticText(this, wxID_ANY, _("File:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* file = new CKyStatic(this, ID_FILE, toWx(controller_.fileLabelText()));
  file->textColor = RGB(0, 0, 0);
  file->setFontStyle(1);
  grid->Add(file, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

  grid->Add(new wxStaticText(this, wxID_ANY, _("&Password:")), 0, wxALIGN_CENTER_VERTICAL);
  password_ = new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition, wxSize(FromDIP(220), -1),
                             wxTE_PASSWORD);
  password_->SetMaxLength(CGetPasswd::maxPasswordLength);
  grid->Add(password_, 1, wxEXPAND);

  if (controller_.hintShown()) {
    grid->AddSpacer(0);
    auto* hint = new CKyStatic(this, ID_HINT, toWx(controller_.hint));
    hint->textColor = RGB(0, 0, 0);
    hint->setFontSize(7);
    hint->setFontStyle(1);
    grid->Add(hint, 1, wxEXPAND);
  }

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmapBundle picture = fintrel::gui::loadResourceBundle(ID_PICTURE);
  // Without a usable picture the prompt is laid out with the fields alone.
  if (picture.IsOk()) {
    body->Add(new wxStaticBitmap(this, ID_PICTURE, picture), 0, wxALIGN_TOP | wxRIGHT, FromDIP(12));
  }
  body->Add(grid, 1, wxEXPAND);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);

  // The button row makes OK, so it is looked up by its id. It starts disabled because the field is
  // still empty, and the text handler takes over from there.
  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  if (ok_ != nullptr) ok_->Disable();
  password_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (ok_ != nullptr) ok_->Enable(CGetPasswd::okEnabled(fromWx(password_->GetValue())));
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  password_->SetFocus();
  CentreOnParent();
}

// Empties the field before the control goes. ChangeValue sends no wxEVT_TEXT, so the handler above
// does not run during destruction.
CGetPasswdWindow::~CGetPasswdWindow() { password_->ChangeValue(wxString()); }

void CGetPasswdWindow::onOK() {
  std::u16string typed = fromWx(password_->GetValue());
  // The same test as in the text handler: a refused text leaves the dialog open.
  if (!CGetPasswd::okEnabled(typed)) return;
  controller_.onOK(typed);
  // Overwrites this local copy with zeros. It must stay after the controller's onOK, which is
  // given the text.
  std::fill(typed.begin(), typed.end(), u'\0');
  EndModal(wxID_OK);
}
