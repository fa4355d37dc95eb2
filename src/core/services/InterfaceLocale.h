#pragma once
// The locale of the dates and times that windows show. It goes with the interface language, so
// a German window shows German dates whatever locale the session runs in.

#include <memory>

#include "core/services/CLanguage.h"
#include "core/services/LocaleProvider.h"

namespace fintrel {

// The user's own locale when it is of that language (its territory's conventions stay), else the
// language's home locale (en_US, de_DE, pt_BR, es_ES, ru_RU): from glibc where it is installed,
// from the built-in table otherwise. Built once per language.
std::shared_ptr<const LocaleProvider> interfaceDateLocale(Language language);

// The same choice against a given user locale.
std::shared_ptr<const LocaleProvider> interfaceDateLocale(Language language,
                                                          const std::shared_ptr<const LocaleProvider>& user);

}  // namespace fintrel
