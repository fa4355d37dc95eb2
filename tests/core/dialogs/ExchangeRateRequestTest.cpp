// The exchange-rate service's request and reply, and when the service counts as set up.
#include "core/dialogs/ExchangeRateRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

constexpr char16_t kKey[] = u"abcdefghij_ABCDEFGHIJ_0123456789_klmnopqrstuvw";
static_assert(std::char_traits<char16_t>::length(kKey) == 46);

TEST(ExchangeRateRequestTest, TheServiceCountsAsSetUpOnlyWithASafeAddressAndAWellFormedKey) {
  struct Case {
    std::u16string address;
    std::u16string key;
    bool configured;
  };
  const std::u16string shortKey(kKey, 45);
  const std::u16string badKey = std::u16string(kKey, 45) + u"-";
  const Case cases[] = {
      {u"https://rates.example/svc", kKey, true},
      {u"HTTPS://rates.example", kKey, true},
      {u"http://127.0.0.1:8080/svc", kKey, true},
      {u"http://localhost/", kKey, true},
      {u"", kKey, false},
      {u"http://rates.example/svc", kKey, false},  // plain http leaves the machine
      {u"http://127.0.0.1.rates.example/", kKey, false},
      {u"http://127.0.0.1@rates.example/", kKey, false},
      // The host libcurl connects to decides, never text before it.
      {u"http://localhost:x@example.com", kKey, false},
      {u"http://localhost:x@example.com/svc", kKey, false},
      {u"https://user:secret@rates.example/", kKey, false},
      {u"https://user@rates.example/", kKey, false},
      {u"http://LocalHost:8080/svc", kKey, true},
      {u"HTTP://LOCALHOST", kKey, true},
      {u"http://[::1]:8080/", kKey, false},
      {u"http://localhost./", kKey, false},
      {u"http://127.1/", kKey, false},
      {u"http://127.0.0.1.nip.io/", kKey, false},
      {u"http://localhost\\@example.com/", kKey, false},
      {u"http:/localhost/", kKey, false},
      {u"ftp://rates.example/", kKey, false},
      {u"https://rates.example/svc?x=1", kKey, false},
      {u"https://rates example/", kKey, false},
      {u"https://", kKey, false},
      {u"https://rates.example", shortKey, false},
      {u"https://rates.example", badKey, false},
      {u"https://rates.example", u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rateServiceConfigured({c.address, u"id", c.key}), c.configured)
        << utf16ToUtf8(c.address) << " " << utf16ToUtf8(c.key);
}

TEST(ExchangeRateRequestTest, TheUrlNamesCodeDayAndEncodedClientId) {
  const RateServiceSettings service{u"https://rates.example/svc/", u"a b&c/\u00e9", kKey};
  EXPECT_EQ(utf16ToUtf8(rateRequestUrl(service, u"GBP", 2025, 12, 31)),
            "https://rates.example/svc/v1/rate/GBP/20251231?id=a%20b%26c%2F%C3%A9");
  EXPECT_EQ(utf16ToUtf8(rateRequestUrl(service, u"EUR", 2001, 1, 5)),
            "https://rates.example/svc/v1/rate/EUR/20010105?id=a%20b%26c%2F%C3%A9");
  // A code that is none never reaches the address, nor does an unconfigured service.
  EXPECT_EQ(rateRequestUrl(service, u"G/../x", 2025, 12, 31), u"");
  EXPECT_EQ(rateRequestUrl(service, u"", 2025, 12, 31), u"");
  EXPECT_EQ(rateRequestUrl({u"", u"id", kKey}, u"GBP", 2025, 12, 31), u"");
}

TEST(ExchangeRateRequestTest, TheReplysFirstFieldIsTheRate) {
  struct Case {
    std::u16string reply;
    float rate;  // 0: none
  };
  const Case cases[] = {
      {u"1.2500|z", 1.25f},
      {u"  +0.75|", 0.75f},
      {u"7|", 7.0f},
      {u"0.9213|1.1|x", 0.9213f},
      {u"2.5e-1|", 0.25f},
      {u"3.5abc|", 3.5f},  // read up to the first other character
      {u"1e39|", 0},       // beyond single precision
      {u"1e-50|", 0},      // nothing left in single precision
      {u"inf|", 0},
      {u"nan|", 0},
      {u"0x1p3|", 0},
      {u"0|", 0},
      {u"-2|", 0},
      {u"|", 0},
      {u"rate|", 0},
      {u"12", 0},  // no "|"
      {u"", 0},
  };
  for (const Case& c : cases) {
    const std::optional<float> rate = readRateReply(c.reply);
    if (c.rate == 0) {
      EXPECT_FALSE(rate.has_value()) << utf16ToUtf8(c.reply);
    } else {
      ASSERT_TRUE(rate.has_value()) << utf16ToUtf8(c.reply);
      EXPECT_EQ(*rate, c.rate) << utf16ToUtf8(c.reply);
    }
  }
}

}  // namespace
}  // namespace fintrel
