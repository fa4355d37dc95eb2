#pragma once
// The built-in values of the exchange-rate service's settings. The application key and the client
// identifier identify this program to the service: they are sent with every request and are never
// logged or shown. No address is built in, so no service is configured until one is set.

#include <string_view>

namespace fintrel {

inline constexpr std::u16string_view kDefaultRateServiceAddress = u"";
inline constexpr std::u16string_view kDefaultRateClientId = u"fintrel-desktop-6";
inline constexpr std::u16string_view kDefaultRateApplicationKey = u"fintrel_rate_key_7d41c09e_b25f_4a86_93e1_5c0f3";
static_assert(kDefaultRateApplicationKey.size() == 46);

}  // namespace fintrel
