/*
 * Holds a typed password together with its digest, replacing both on each OK and wiping both on
 * destruction.
 */
#include "core/dialogs/CGetPasswd.h"

#include "core/dialogs/SecretText.h"
#include "core/planfile/ProjectPassword.h"

CGetPasswd::CGetPasswd(CLanguage* languageObject, CUtilFuncs* util) : language(languageObject), utilFuncs(util) {}

CGetPasswd::~CGetPasswd() { wipe(); }

void CGetPasswd::wipe() {
  fintrel::wipeSecret(password);
  fintrel::wipeSecret(typedPassword);
}

std::u16string CGetPasswd::fileLabelText() const {
  const std::size_t slash = filePath.find_last_of(u'/');
  return slash == std::u16string::npos ? filePath : filePath.substr(slash + 1);
}

void CGetPasswd::onOK(const std::u16string& field) {
  wipe();
  // Cut to 30 units before the digest is made, so that both members stand for the same text.
  typedPassword = field.substr(0, maxPasswordLength);
  password = fintrel::projectPasswordDigest(typedPassword);
}
