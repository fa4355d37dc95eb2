#pragma once
// Helpers shared by the document's source files.

#include <string>
#include <string_view>

class CLanguage;

namespace fintrel {

// Language texts the document shows.
inline constexpr int kTextUntitled = 99;
inline constexpr int kTextVerifyCaption = 125;
inline constexpr int kTextFintrelFiles = 133;
inline constexpr int kTextCheckComplete = 171;
inline constexpr int kTextNamesCannotContain = 175;
inline constexpr int kTextEnterOtherName = 176;
inline constexpr int kTextCaption = 177;
inline constexpr int kTextBackup = 228;
inline constexpr int kTextFileExists = 302;
inline constexpr int kTextCannotDelete = 304;

inline constexpr std::u16string_view kPlanExtension = u".fintrel";

// The application's language index of a settings language code ("en" 0, "de" 1, "pt-br" 2,
// "es" 3, "ru" 4; exact comparison), or -1 for any other code.
int languageIndexOfCode(std::u16string_view code);

// The file-name part of a path with every ".fintrel" removed.
std::u16string planNameOfPath(std::u16string_view path);
// True when the path's file name is the shared table's "default.dat".
bool isSharedTableName(std::u16string_view path);
// "Fintrel Files (*.fintrel)|*.fintrel||" in the current language.
std::u16string planFileFilter(const CLanguage& language);
// The plans folder without its final "/".
std::u16string plansFolderPath();

// Sets a flag for the life of a command and puts back what it found, so that a command run
// inside another leaves the outer one's flag as it was.
template <typename T>
class ScopedFlag {
 public:
  ScopedFlag(T& flag, T value) : flag_(flag), old_(flag) { flag_ = value; }
  ~ScopedFlag() { flag_ = old_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  T& flag_;
  T old_;
};

// Keeps the periodic save out for the life of a command that shows a dialog and replaces or
// moves plan files.
struct CommandFlags {
  CommandFlags(bool& modal, bool& saving) : modalFlag(modal, true), savingFlag(saving, true) {}
  ScopedFlag<bool> modalFlag;
  ScopedFlag<bool> savingFlag;
};

}  // namespace fintrel
