#pragma once
// Filling texts that act as formats (language texts such as "The file %s already exists.") with
// arguments. Only the format is scanned: an argument's text is inserted as it is, so a "%" typed
// by the user never acts as a placeholder. Placeholders without an argument become empty,
// arguments without a placeholder are ignored, so a translation that lacks a placeholder (or has
// one too many) still gives a sound message.
//
// Understood: "%%" (a percent sign) and %[flags][width][.precision]conversion with the flags
// "-" and "0", the conversions s (text) and d, i, u (integer), and the length modifiers h, l, ll,
// I64 ignored. A text for %d is inserted as it is; an integer for %s is written in decimal.
// Anything else after "%" (a lone "%" at the end, "% of") stays in the result unchanged.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace fintrel {

// One argument: a text or an integer. It refers to the caller's text, so it lives only for the
// call it is built for.
class FormatArgument {
 public:
  FormatArgument(std::u16string_view text) : text_(text) {}
  FormatArgument(const std::u16string& text) : text_(text) {}
  FormatArgument(const char16_t* text) : text_(text != nullptr ? std::u16string_view(text) : std::u16string_view()) {}

  template <std::integral T>
    requires(!std::is_same_v<T, char> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>)
  FormatArgument(T value) : isInteger_(true) {
    if constexpr (std::is_signed_v<T>) {
      negative_ = value < 0;
      // Magnitude without overflow for the most negative value.
      magnitude_ = negative_ ? static_cast<std::uint64_t>(-(static_cast<long long>(value) + 1)) + 1u
                             : static_cast<std::uint64_t>(value);
    } else {
      magnitude_ = static_cast<std::uint64_t>(value);
    }
  }

  // Floating-point amounts are written through the settings' number formats, never here.
  FormatArgument(double) = delete;
  FormatArgument(float) = delete;

  bool isInteger() const { return isInteger_; }
  std::u16string_view text() const { return text_; }
  bool negative() const { return negative_; }
  std::uint64_t magnitude() const { return magnitude_; }

 private:
  std::u16string_view text_;
  bool isInteger_ = false;
  bool negative_ = false;
  std::uint64_t magnitude_ = 0;
};

std::u16string formatTextWith(std::u16string_view format, std::span<const FormatArgument> arguments);

// formatText(languageObject().currentTexts(302), path) and the like.
template <typename... Arguments>
std::u16string formatText(std::u16string_view format, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    return formatTextWith(format, {});
  } else {
    const FormatArgument list[] = {FormatArgument(arguments)...};
    return formatTextWith(format, list);
  }
}

}  // namespace fintrel
