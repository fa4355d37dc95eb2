#include "core/dialogs/ExchangeRateRequest.h"

#include <curl/curl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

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

struct UrlHandleFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part of the URL as libcurl parsed it; nothing when the URL has none.
std::optional<std::string> urlPart(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) return std::nullopt;
  std::string text(value);
  curl_free(value);
  return text;
}

std::string loweredAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// The address without trailing "/"; empty when it is no usable service address. The host is the
// one libcurl will connect to, as its own parser reads the request: a reading of our own could
// differ from it (user-info, a dotted-decimal shorthand) and send the key somewhere else.
std::u16string usableAddress(std::u16string_view address) {
  for (char16_t c : address)
    if (c <= u' ' || c >= 0x7F) return {};
  while (!address.empty() && address.back() == u'/') address.remove_suffix(1);
  // The query and the path follow the address: it may carry neither of its own.
  if (address.find_first_of(u"?#") != std::u16string_view::npos) return {};
  const std::string request = utf16ToUtf8(address) + "/v1/rate/";
  const std::unique_ptr<CURLU, UrlHandleFree> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, request.c_str(), 0) != CURLUE_OK) return {};
  // Credentials in the address would go to the server in the request, in clear text over http.
  if (urlPart(url.get(), CURLUPART_USER) || urlPart(url.get(), CURLUPART_PASSWORD) ||
      urlPart(url.get(), CURLUPART_OPTIONS))
    return {};
  const std::optional<std::string> scheme = urlPart(url.get(), CURLUPART_SCHEME);
  const std::optional<std::string> host = urlPart(url.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return {};
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kHttp = "http://";
  const std::string written = loweredAscii(utf16ToUtf8(address));
  if (*scheme == "https" && written.rfind(kHttps, 0) == 0) return std::u16string(address);
  if (*scheme != "http" || written.rfind(kHttp, 0) != 0) return {};
  // Plain http stays on this machine: libcurl's host must be one of the two loopback names, and
  // written just so, not reached by a shorthand that libcurl widens ("127.1").
  const std::string lowered = loweredAscii(*host);
  if (lowered != "127.0.0.1" && lowered != "localhost") return {};
  if (written.compare(kHttp.size(), lowered.size(), lowered) != 0) return {};
  const std::size_t after = kHttp.size() + lowered.size();
  if (after < written.size() && written[after] != ':' && written[after] != '/') return {};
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
