#pragma once
// The set-password dialog: the old password (when the plan has one), the new one twice and a
// hint. It checks the old password against the plan's digest and the confirmation itself; the
// caller turns the new password into its digest.

#include <string>

class CLanguage;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgSetPasswd {
 public:
  static constexpr int maxPasswordLength = 30;
  static constexpr int maxHintLength = 60;

  // What OK asks of the window.
  enum class OkResult { Close, StayOpen, SelectOldPassword };

  CDlgSetPasswd(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  ~CDlgSetPasswd();
  CDlgSetPasswd(const CDlgSetPasswd&) = delete;
  CDlgSetPasswd& operator=(const CDlgSetPasswd&) = delete;

  void OnInitDialog();
  // The field values changed: the three "*" markers and OK follow them.
  void updateMarkers();
  OkResult onOK();
  // Forgets the three passwords (the caller has taken the new one).
  void wipe();

  bool oldFieldEnabled() const { return !storedVerifier.empty(); }

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::u16string oldPassword;
  std::u16string newPassword;    // result
  std::u16string confirmation;
  std::u16string storedVerifier;  // set by the caller: the plan's digest, empty without password
  std::u16string hint;            // set by the caller; result
  bool oldMarkerShown = false;
  bool newMarkerShown = true;
  bool confirmMarkerShown = true;
  bool okEnabled = false;

 private:
  fintrel::IUiServices& ui_;
};
