/*
 * Supplies the address of each web page from macros the build may define, and tests whether an
 * address has a form that may be opened. Fetching an address does not run the test; that is a
 * separate call.
 */
#include "core/app/WebAddresses.h"

#include "core/platform/TextConversion.h"

#ifndef FINTREL_WEB_SITE_URL
#define FINTREL_WEB_SITE_URL ""
#endif
#ifndef FINTREL_SUPPORT_URL
#define FINTREL_SUPPORT_URL ""
#endif
#ifndef FINTREL_TWITTER_URL
#define FINTREL_TWITTER_URL ""
#endif
#ifndef FINTREL_FACEBOOK_URL
#define FINTREL_FACEBOOK_URL ""
#endif

namespace fintrel {

std::u16string webPageAddress(WebPage page) {
  switch (page) {
    case WebPage::WebSite: return utf8ToUtf16(FINTREL_WEB_SITE_URL);
    case WebPage::Support: return utf8ToUtf16(FINTREL_SUPPORT_URL);
    case WebPage::Twitter: return utf8ToUtf16(FINTREL_TWITTER_URL);
    case WebPage::Facebook: return utf8ToUtf16(FINTREL_FACEBOOK_URL);
  }
  return {};
}

bool isSecureWebAddress(std::u16string_view address) {
  constexpr std::u16string_view kScheme = u"https://";
  if (address.size() <= kScheme.size() || address.substr(0, kScheme.size()) != kScheme) return false;
  // No blanks or control characters: the address is handed on as one argument.
  for (char16_t unit : address) {
    if (unit <= 0x20 || unit == 0x7F) return false;
  }
  return true;
}

}  // namespace fintrel
