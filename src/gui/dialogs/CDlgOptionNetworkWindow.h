/*
 * Ties the proxy controls to a CDlgOptionNetwork held by reference, which has to stay alive while
 * the panel is in use.
 */
#pragma once
// The Network page of the options: the proxy server.

#include <wx/panel.h>

class CDlgOptionNetwork;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CDlgOptionNetworkWindow : public wxPanel {
 public:
  enum {
    ID_ADDRESS = 1000,
    ID_PORT = 1001,
    ID_USER = 1002,
    ID_PASSWORD = 1003,
    ID_USE_PROXY = 1050,
    ID_AUTHENTICATION = 1051,
    ID_ADDRESS_LABEL = 1142,
    ID_PORT_LABEL = 1144,
    ID_RESTORE = 1158,
    ID_USER_LABEL = 1227,
    ID_PASSWORD_LABEL = 1228
  };

  CDlgOptionNetworkWindow(wxWindow* parent, CDlgOptionNetwork& controller, const wxString& heading);
  ~CDlgOptionNetworkWindow() override;

  void readControls();

 private:
  void showValues();
  void updateEnabling();

  CDlgOptionNetwork& controller_;
  wxCheckBox* useProxy_ = nullptr;
  wxCheckBox* authentication_ = nullptr;
  wxTextCtrl* address_ = nullptr;
  wxTextCtrl* port_ = nullptr;
  wxTextCtrl* user_ = nullptr;
  wxTextCtrl* password_ = nullptr;
  // In the order address, port, user name, password: updateEnabling() switches the first two with
  // the server fields and the last two with the credentials.
  wxStaticText* labels_[4] = {};
};
