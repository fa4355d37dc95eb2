#pragma once
// The International page of the options: language, decimals, separators and currency symbol
// flags, the first day of the week and the work days. The default-currency flag goes into the
// working copy at once, everything else on OK.

#include <array>
#include <string>
#include <string_view>

class CLanguage;
class CSettings;
class CUtilFuncs;

class CDlgOptInternational {
 public:
  struct LanguageItem {
    std::u16string_view code;
    const char* name;  // English; the window shows it translated
  };
  // The five languages of the list, in the order of the application's language indexes.
  static constexpr std::array<LanguageItem, 5> languages{{{u"en", "English"},
                                                          {u"de", "German"},
                                                          {u"pt-br", "Portuguese (Brazil)"},
                                                          {u"es", "Spanish"},
                                                          {u"ru", "Russian"}}};
  static constexpr int minDecimals = 0;
  static constexpr int maxDecimals = 6;

  CDlgOptInternational(CLanguage* language, CUtilFuncs* utilFuncs);

  // The first-day list: texts 24..30, Sunday first.
  std::array<std::u16string, 7> OnInitDialog();
  void refreshFromSettings();
  // The spin button's step; the value stays within 0..6.
  void onDecimalsSpin(int step);
  // The edit's text; the value is kept within 0..6 and the text to show is returned.
  std::u16string onDecimalsChanged(std::u16string_view text);
  void onShowDefaultSymbol(bool checked);
  void onRestoreDefaults();
  void apply();

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // the working copy
  // The values of the controls.
  std::u16string languageCode;  // none of the five codes: the list shows no selection
  int decimals = 2;
  bool useThousand = true;
  bool showDefaultSymbol = true;
  bool showOnTotals = false;
  int firstDay = -1;  // 0 Sunday .. 6 Saturday, -1 none
  std::array<bool, 7> workDays{};
};
