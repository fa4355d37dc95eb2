/*
 * Chooses the locale for displayed dates by comparing the user's language tag with the interface
 * language. The cached overload fetches the user's locale and leaves the choice to the uncached
 * one, which returns that same object or builds a new provider.
 */
#include "core/services/InterfaceLocale.h"

#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "core/services/GlibcLocaleProvider.h"

namespace fintrel {
namespace {

struct HomeLocale {
  std::u16string_view language;  // as the first part of a language tag
  const char* name;
};

// Rows are indexed by the numeric value of Language, so their order must match the enum; row 0
// also serves values out of range.
constexpr std::array<HomeLocale, 5> kHomeLocales{{
    {u"en", "en_US.UTF-8"},
    {u"de", "de_DE.UTF-8"},
    {u"pt", "pt_BR.UTF-8"},
    {u"es", "es_ES.UTF-8"},
    {u"ru", "ru_RU.UTF-8"},
}};

std::size_t indexOf(Language language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kHomeLocales.size() ? index : 0;
}

bool speaks(const LocaleProvider& locale, std::u16string_view language) {
  const std::u16string tag = locale.localeInfo(LocaleItem::LanguageTag);
  // A tag without "-" is compared whole, because substr then receives npos.
  return tag.substr(0, tag.find(u'-')) == language;
}

}  // namespace

std::shared_ptr<const LocaleProvider> interfaceDateLocale(Language language,
                                                          const std::shared_ptr<const LocaleProvider>& user) {
  const HomeLocale& home = kHomeLocales[indexOf(language)];
  if (user && speaks(*user, home.language)) return user;
  return std::make_shared<GlibcLocaleProvider>(home.name);
}

std::shared_ptr<const LocaleProvider> interfaceDateLocale(Language language) {
  static std::mutex mutex;
  static std::array<std::shared_ptr<const LocaleProvider>, kHomeLocales.size()> chosen;
  const std::lock_guard<std::mutex> lock(mutex);
  std::shared_ptr<const LocaleProvider>& entry = chosen[indexOf(language)];
  // The uncached overload takes no lock, so calling it with the mutex held cannot deadlock.
  if (!entry) entry = interfaceDateLocale(language, userLocaleProvider());
  return entry;
}

}  // namespace fintrel
