/*
 * Moves the proxy values between the working settings and the page's fields. Edits stay in the
 * fields until apply, while a reset rewrites the settings at once and then reloads the fields.
 */
#include "core/dialogs/CDlgOptionNetwork.h"

#include "core/dialogs/OptionNumbers.h"
#include "core/services/CSettings.h"

CDlgOptionNetwork::CDlgOptionNetwork(CLanguage* languageObject, CUtilFuncs* util)
    : language(languageObject), utilFuncs(util) {}

void CDlgOptionNetwork::refreshFromSettings() {
  useProxy = settings->useProxy;
  useAuthentication = settings->proxyUseAuthentication;
  address = settings->proxyAddr;
  port = fintrel::decimalText(settings->proxyPort);
  userName = settings->proxyUserName;
  password = settings->proxyPassword;
}

void CDlgOptionNetwork::onRestoreDefaults() {
  settings->resetNetwork();
  refreshFromSettings();
}

void CDlgOptionNetwork::apply() {
  settings->proxyAddr = address;
  // The port is edited as text and turned back into a number only here.
  settings->proxyPort = fintrel::leadingDecimal(port);
  settings->useProxy = useProxy;
  settings->proxyUseAuthentication = useAuthentication;
  settings->proxyUserName = userName;
  settings->proxyPassword = password;
}
