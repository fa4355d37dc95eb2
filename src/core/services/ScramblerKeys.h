#pragma once
// The texts from which the scrambler keys are made (the key is the MD5 hex digest of the text).
// These are configuration values: clipboard texts and settings files already written can only be
// read back with the same values, so they must never change.

#include <string>
#include <string_view>

namespace fintrel {

// Key source of the transactions placed on the clipboard.
inline constexpr std::u16string_view kClipboardScramblerKeyText = u"Fintrel transactions on the clipboard";
// Key source of the proxy user name and password in the settings file (three characters).
inline constexpr std::u16string_view kProxyScramblerKeyText = u"Pxy";

// The 32-digit keys, built at run time from the texts above.
std::u16string clipboardScramblerKey();
std::u16string proxyScramblerKey();

}  // namespace fintrel
