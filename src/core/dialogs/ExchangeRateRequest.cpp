#include "core/dialogs/ExchangeRateRequest.h"

#include <cmath>
#include <limits>

#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CSettings.h"
#include "core/storage/SqlText.h"

namespace fintrel {
namespace {

constexpr std::size_t kApplicationKeyLength = 46;

bool isAsciiLetterOrDigit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lowerAscii(text[i]) != prefix[i]) return false;
  return true;
}

// The address without trailing "/"; empty when it is no usable service address.
std::u16string usableAddress(std::u16string_view address) {
  for (char16_t c : address)
    if (c <= u' ' || c >= 0x7F) return {};
  while (!address.empty() && address.back() == u'/') address.remove_suffix(1);
  std::size_t hostStart = 0;
  bool secure = false;
  if (startsWithIgnoringCase(address, u"https://")) {
    hostStart = 8;
    secure = true;
  } else if (startsWithIgnoringCase(address, u"http://")) {
    hostStart = 7;
  } else {
    return {};
  }
  const std::u16string_view rest = address.substr(hostStart);
  const std::u16string_view host = rest.substr(0, rest.find_first_of(u":/?#"));
  if (host.empty()) return {};
  // The query and the path follow the address: it may carry neither of its own.
  if (rest.find_first_of(u"?#") != std::u16string_view::npos) return {};
  if (!secure) {
    std::u16string lowered;
    for (char16_t c : host) lowered += lowerAscii(c);
    if (lowered != u"127.0.0.1" && lowered != u"localhost") return {};
  }
  return std::u16string(address);
}

bool validApplicationKey(std::u16string_view key) {
  if (key.size() != kApplicationKeyLength) return false;
  for (char16_t c : key)
    if (!isAsciiLetterOrDigit(c) && c != u'_') return false;
  return true;
}

std::u16string twoDigits(int value) { return (value < 10 ? u"0" : u"") + integerText16(value); }

}  // namespace

RateServiceSettings rateServiceSettings(const CSettings& settings) {
  return {settings.rateServiceAddress, settings.rateClientId, settings.rateApplicationKey};
}

bool rateServiceConfigured(const RateServiceSettings& service) {
  return !usableAddress(service.address).empty() && validApplicationKey(service.applicationKey);
}

std::u16string percentEncoded(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string encoded;
  for (unsigned char byte : utf16ToUtf8(text)) {
    const char16_t c = byte;
    if (isAsciiLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~') {
      encoded += c;
    } else {
      encoded += u'%';
      encoded += static_cast<char16_t>(kHex[byte >> 4]);
      encoded += static_cast<char16_t>(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

std::u16string rateRequestUrl(const RateServiceSettings& service, std::u16string_view code, int year, int month,
                              int day) {
  if (!rateServiceConfigured(service) || !isValidCurrencyCode(code)) return {};
  return usableAddress(service.address) + u"/v1/rate/" + std::u16string(code) + u"/" + integerText16(year) +
         twoDigits(month) + twoDigits(day) + u"?id=" + percentEncoded(service.clientId);
}

std::optional<float> readRateReply(std::u16string_view reply) {
  const std::size_t bar = reply.find(u'|');
  if (bar == std::u16string_view::npos) return std::nullopt;
  const double value = leadingDouble(reply.substr(0, bar));
  // Checked before the conversion: a double beyond float's range has no float value.
  if (!std::isfinite(value) || value <= 0 || value > std::numeric_limits<float>::max()) return std::nullopt;
  const float rate = static_cast<float>(value);
  if (!(rate > 0.0f)) return std::nullopt;
  return rate;
}

}  // namespace fintrel
