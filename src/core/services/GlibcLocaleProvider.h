#pragma once
// The locale conventions of a glibc locale. Values glibc holds (symbols, separators, grouping,
// currency digits, first weekday, AM/PM) come from its locale objects through nl_langinfo_l, so
// the process locale is never changed; pictures and orders come from the built-in table of the
// locale's language. A category that cannot be loaded, or is "C"/"POSIX", answers from the table
// (US English for "C").

#include <locale.h>

#include <memory>
#include <string>

#include "core/services/BuiltInLocaleTable.h"
#include "core/services/LocaleProvider.h"

namespace fintrel {

// C grouping bytes as Windows writes them: "\3\3" -> "3;0", "\3\2" -> "3;2;0", "\3\177" -> "3".
std::u16string windowsGrouping(const char* grouping);

class GlibcLocaleProvider : public LocaleProvider {
 public:
  // An empty name takes each category from the environment as setlocale(LC_ALL, "") would.
  explicit GlibcLocaleProvider(const std::string& localeName);
  ~GlibcLocaleProvider() override;
  GlibcLocaleProvider(const GlibcLocaleProvider&) = delete;
  GlibcLocaleProvider& operator=(const GlibcLocaleProvider&) = delete;

  std::u16string localeInfo(LocaleItem item) const override;

 private:
  struct Category {
    std::string name;             // the locale name asked for
    bool fromGlibc = false;       // loaded and not "C"/"POSIX"
    const BuiltInLocaleValues* table = nullptr;
  };
  std::u16string text(int item) const;

  locale_t locale_ = nullptr;
  Category numeric_, monetary_, time_;
};

}  // namespace fintrel
