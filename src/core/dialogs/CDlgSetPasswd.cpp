/*
 * Decides when a password change may be accepted. The window fills the text fields and calls
 * updateMarkers, which derives OK from the markers; onOK runs it again, then checks the old
 * password before the confirmation and tells the window what to do next. The caller has to read
 * newPassword before wipe or the destructor clears it.
 */
#include "core/dialogs/CDlgSetPasswd.h"

#include "core/dialogs/SecretText.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/planfile/ProjectPassword.h"

namespace {

constexpr int kTextWrongPassword = 172;
constexpr int kTextConfirmDiffers = 173;
constexpr int kTextCaption = 177;

}  // namespace

CDlgSetPasswd::CDlgSetPasswd(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(util), ui_(ui) {}

CDlgSetPasswd::~CDlgSetPasswd() { wipe(); }

void CDlgSetPasswd::wipe() {
  fintrel::wipeSecret(oldPassword);
  fintrel::wipeSecret(newPassword);
  fintrel::wipeSecret(confirmation);
}

void CDlgSetPasswd::OnInitDialog() {
  if (hint.size() > static_cast<std::size_t>(maxHintLength)) hint.resize(maxHintLength);
  updateMarkers();
}

void CDlgSetPasswd::updateMarkers() {
  // Without a stored digest the old password is not asked for, so OK depends on the two new fields
  // alone.
  oldMarkerShown = !storedVerifier.empty() && oldPassword.empty();
  newMarkerShown = newPassword.empty();
  confirmMarkerShown = confirmation.empty();
  okEnabled = !oldMarkerShown && !newMarkerShown && !confirmMarkerShown;
}

CDlgSetPasswd::OkResult CDlgSetPasswd::onOK() {
  updateMarkers();
  if (!okEnabled) return OkResult::StayOpen;
  const std::u16string& caption = language->currentTexts(kTextCaption);
  if (!storedVerifier.empty()) {
    std::u16string digest = fintrel::projectPasswordDigest(oldPassword);
    const bool matches = digest == storedVerifier;
    // Wiped before the branch, so the digest is cleared on the mismatch path as well.
    fintrel::wipeSecret(digest);
    if (!matches) {
      ui_.showMessage(language->currentTexts(kTextWrongPassword), caption, fintrel::MessageIcon::Exclamation,
                      fintrel::MessageButtons::Ok);
      return OkResult::SelectOldPassword;
    }
  }
  if (confirmation != newPassword) {
    ui_.showMessage(language->currentTexts(kTextConfirmDiffers), caption, fintrel::MessageIcon::Exclamation,
                    fintrel::MessageButtons::Ok);
    return OkResult::StayOpen;
  }
  return OkResult::Close;
}
