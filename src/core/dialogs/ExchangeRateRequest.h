#pragma once
// The exchange-rate service's request and reply. One GET per currency and day:
//   <address>/v1/rate/<code>/<YYYYMMDD>?id=<client identifier>, the application key as user agent;
// the reply's text before its first "|" is the number of units of the currency for one US dollar.

#include <optional>
#include <string>
#include <string_view>

class CSettings;

namespace fintrel {

// The service settings a download works with; a copy, so a worker needs no settings object.
struct RateServiceSettings {
  std::u16string address;
  std::u16string clientId;
  std::u16string applicationKey;
};

RateServiceSettings rateServiceSettings(const CSettings& settings);

// True when a request may be made: an https address (plain http only to 127.0.0.1 or localhost,
// as libcurl reads the host), without user name or password, and an application key of 46
// letters, digits and "_".
bool rateServiceConfigured(const RateServiceSettings& service);

// The request's URL; empty when the service is not configured or the code is no currency code.
std::u16string rateRequestUrl(const RateServiceSettings& service, std::u16string_view code, int year, int month,
                              int day);

// The rate of a reply: its text before the first "|" read as a decimal number with "." (leading
// blanks and a sign, then digits with one "." and an optional exponent, up to the first other
// character), in single precision; nothing without a "|" or unless finite and greater than 0.
std::optional<float> readRateReply(std::u16string_view reply);

// The query value with everything but letters, digits and "-._~" percent-encoded as UTF-8.
std::u16string percentEncoded(std::u16string_view text);

}  // namespace fintrel
