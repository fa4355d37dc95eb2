#pragma once
// The Network page of the options: the proxy server and its credentials, written on OK.

#include <string>

class CLanguage;
class CSettings;
class CUtilFuncs;

class CDlgOptionNetwork {
 public:
  static constexpr int maxAddressLength = 20;
  static constexpr int maxPortLength = 7;
  static constexpr int maxUserNameLength = 128;
  static constexpr int maxPasswordLength = 128;

  CDlgOptionNetwork(CLanguage* language, CUtilFuncs* utilFuncs);

  void OnInitDialog() { refreshFromSettings(); }
  void refreshFromSettings();
  // The system proxy again.
  void onRestoreDefaults();
  void apply();

  // The enabling rule: the address, the port and the authentication box need the proxy; the
  // credentials need the authentication too.
  bool addressEnabled() const { return useProxy; }
  bool credentialsEnabled() const { return useProxy && useAuthentication; }

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // the working copy
  bool useProxy = false;
  bool useAuthentication = false;
  std::u16string address;
  std::u16string port;
  std::u16string userName;
  std::u16string password;
};
