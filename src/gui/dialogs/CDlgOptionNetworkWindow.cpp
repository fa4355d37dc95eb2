/*
 * Builds the proxy page and moves values between its controls and a CDlgOptionNetwork controller.
 * The constructor lets the controller prepare itself and then fills the controls through
 * showValues(). Ticking either checkbox runs updateEnabling(), which stores both ticks and asks
 * the controller what may be edited. Typed texts reach the controller only through readControls(),
 * so the owner has to call that before it uses them.
 */
#include "gui/dialogs/CDlgOptionNetworkWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgOptionNetwork.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/OptionPageHeading.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgOptionNetworkWindow::CDlgOptionNetworkWindow(wxWindow* parent, CDlgOptionNetwork& controller,
                                                 const wxString& heading)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), controller_(controller) {
  // Has to run before showValues() at the end, which copies whatever the controller holds by then.
  controller_.OnInitDialog();
  const int gap = FromDIP(8);
  useProxy_ = new wxCheckBox(this, ID_USE_PROXY, _("Use proxy server"));
  labels_[0] = new wxStaticText(this, ID_ADDRESS_LABEL, _("Address:"));
  address_ = new wxTextCtrl(this, ID_ADDRESS, wxString(), wxDefaultPosition, wxSize(FromDIP(180), -1));
  address_->SetMaxLength(CDlgOptionNetwork::maxAddressLength);
  labels_[1] = new wxStaticText(this, ID_PORT_LABEL, _("Port:"));
  port_ = new wxTextCtrl(this, ID_PORT, wxString(), wxDefaultPosition, wxSize(FromDIP(70), -1));
  port_->SetMaxLength(CDlgOptionNetwork::maxPortLength);
  authentication_ = new wxCheckBox(this, ID_AUTHENTICATION, _("Proxy requires Authentication"));
  labels_[2] = new wxStaticText(this, ID_USER_LABEL, _("User Name:"));
  user_ = new wxTextCtrl(this, ID_USER, wxString(), wxDefaultPosition, wxSize(FromDIP(180), -1));
  user_->SetMaxLength(CDlgOptionNetwork::maxUserNameLength);
  labels_[3] = new wxStaticText(this, ID_PASSWORD_LABEL, _("Password:"));
  password_ = new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition, wxSize(FromDIP(180), -1),
                             wxTE_PASSWORD);
  password_->SetMaxLength(CDlgOptionNetwork::maxPasswordLength);
  auto* restore = new wxButton(this, ID_RESTORE, _("&Restore Defaults"));

  // Four columns put address and port with their labels on one row; column 1, the address box,
  // takes the spare width.
  auto* server = new wxFlexGridSizer(4, wxSize(gap, gap));
  server->AddGrowableCol(1, 1);
  server->Add(labels_[0], 0, wxALIGN_CENTER_VERTICAL);
  server->Add(address_, 1, wxEXPAND);
  server->Add(labels_[1], 0, wxALIGN_CENTER_VERTICAL);
  server->Add(port_, 0);
  auto* credentials = new wxFlexGridSizer(2, wxSize(gap, gap));
  credentials->AddGrowableCol(1, 1);
  credentials->Add(labels_[2], 0, wxALIGN_CENTER_VERTICAL);
  credentials->Add(user_, 1, wxEXPAND);
  credentials->Add(labels_[3], 0, wxALIGN_CENTER_VERTICAL);
  credentials->Add(password_, 1, wxEXPAND);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fintrel::gui::makeOptionPageHeading(this, heading), 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(useProxy_, 0, wxBOTTOM, gap);
  top->Add(server, 0, wxEXPAND | wxLEFT | wxBOTTOM, gap);
  top->Add(authentication_, 0, wxLEFT | wxBOTTOM, gap);
  top->Add(credentials, 0, wxEXPAND | wxLEFT | wxBOTTOM, gap);
  top->AddStretchSpacer(1);
  top->Add(restore, 0, wxALIGN_RIGHT);
  SetSizer(top);

  useProxy_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { updateEnabling(); });
  authentication_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { updateEnabling(); });
  restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The controller changes first, then showValues() overwrites all six controls from it, so text
    // typed but not yet read is lost.
    controller_.onRestoreDefaults();
    showValues();
  });
  showValues();
}

// Empties the password box while it still exists: the base class destroys the child controls only
// after this body has run.
CDlgOptionNetworkWindow::~CDlgOptionNetworkWindow() { password_->ChangeValue(wxString()); }

void CDlgOptionNetworkWindow::showValues() {
  useProxy_->SetValue(controller_.useProxy);
  authentication_->SetValue(controller_.useAuthentication);
  address_->ChangeValue(toWx(controller_.address));
  port_->ChangeValue(toWx(controller_.port));
  user_->ChangeValue(toWx(controller_.userName));
  password_->ChangeValue(toWx(controller_.password));
  // Setting a checkbox from code sends no event, so the bound handlers do not run and the enabled
  // states must be refreshed here.
  updateEnabling();
}

void CDlgOptionNetworkWindow::updateEnabling() {
  // The ticks are stored first so that the two questions below are answered for what is on screen.
  // The authentication box follows addressEnabled() together with address and port; user name and
  // password follow credentialsEnabled().
  controller_.useProxy = useProxy_->GetValue();
  controller_.useAuthentication = authentication_->GetValue();
  const bool server = controller_.addressEnabled();
  const bool credentials = controller_.credentialsEnabled();
  // The casts give the braced list a single element type; pointers to different control classes
  // would not compile here.
  for (wxWindow* window : {static_cast<wxWindow*>(labels_[0]), static_cast<wxWindow*>(labels_[1]),
                           static_cast<wxWindow*>(address_), static_cast<wxWindow*>(port_),
                           static_cast<wxWindow*>(authentication_)}) {
    window->Enable(server);
  }
  for (wxWindow* window : {static_cast<wxWindow*>(labels_[2]), static_cast<wxWindow*>(labels_[3]),
                           static_cast<wxWindow*>(user_), static_cast<wxWindow*>(password_)}) {
    window->Enable(credentials);
  }
}

// Disabled fields are read as well, so a user name typed before the proxy was switched off still
// reaches the controller.
void CDlgOptionNetworkWindow::readControls() {
  controller_.useProxy = useProxy_->GetValue();
  controller_.useAuthentication = authentication_->GetValue();
  controller_.address = fromWx(address_->GetValue());
  controller_.port = fromWx(port_->GetValue());
  controller_.userName = fromWx(user_->GetValue());
  controller_.password = fromWx(password_->GetValue());
}
