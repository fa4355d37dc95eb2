#pragma once
// The password prompt of a protected plan: the file's name, its hint when one is stored, and
// the password. After OK, password holds the digest of the typed text (what the file's verifier
// is made from) and typedPassword the text itself; both are wiped with the object.

#include <string>

class CLanguage;
class CUtilFuncs;

class CGetPasswd {
 public:
  static constexpr int maxPasswordLength = 30;

  CGetPasswd(CLanguage* language, CUtilFuncs* utilFuncs);
  ~CGetPasswd();
  CGetPasswd(const CGetPasswd&) = delete;
  CGetPasswd& operator=(const CGetPasswd&) = delete;

  // The file name part of the path.
  std::u16string fileLabelText() const;
  bool hintShown() const { return !hint.empty(); }
  // OK is enabled exactly while the field is not empty.
  static bool okEnabled(const std::u16string& field) { return !field.empty(); }
  // Takes the typed text and makes its digest.
  void onOK(const std::u16string& field);
  void wipe();

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::u16string password;
  std::u16string typedPassword;
  std::u16string hint;      // set by the caller; may be empty
  std::u16string filePath;  // set by the caller
};
