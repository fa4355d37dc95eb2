#pragma once
// The program's options: colours and font of the calendar, automatic saving and checks, number,
// currency and calendar conventions, language, proxy, backups, and the open project's currency
// list. Persisted in "fintrel.settings" (JSON, every text "=XX"-escaped, CR LF line ends).

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/FontAndColor.h"
#include "core/platform/FormatRecords.h"
#include "core/services/LocaleProvider.h"

#include "core/services/CCurrencyInfo.h"
#include "core/services/CRegEdit.h"

namespace Json {
class Value;
}

namespace fintrel {

// What the system says about a proxy: "ProxyEnable" (-1 when absent) and "ProxyServer".
// On this platform the registry store is asked first, then the http_proxy variable.
struct SystemProxyValues {
  int32_t proxyEnable = -1;
  std::u16string proxyServer;
};

// Where a settings object takes the values that the system supplies. Empty members mean the
// real system: the user's locale, the system proxy and the default GUI font. Tests give fixed ones
// so that building a settings object reads nothing of the user's.
struct SettingsSources {
  std::shared_ptr<const LocaleProvider> locale;
  std::function<SystemProxyValues()> systemProxy;
  std::optional<LOGFONTW> guiFont;
};

// The default GUI font as the user interface reports it; the GUI sets it once at start.
void setSystemGuiFont(const LOGFONTW& font);
LOGFONTW systemGuiFont();

// Width of the three fixed text fields, terminator included.
constexpr int kSettingsFieldLength = 10;

}  // namespace fintrel

class CSettings {
 public:
  CSettings();
  explicit CSettings(fintrel::SettingsSources sources);
  CSettings(const CSettings&) = delete;
  CSettings& operator=(const CSettings&) = delete;

  virtual Json::Value generalToJson() const;
  virtual Json::Value networkToJson() const;
  virtual Json::Value internationalToJson() const;
  virtual Json::Value backupToJson() const;
  // Resets everything, then reads the settings file when it exists and parses.
  virtual void load();
  // Replaces the settings file; false when it could not be written (the old file then stays).
  virtual bool save();
  virtual ~CSettings();

  virtual void setDefaultTextColor(int red, int green, int blue);
  virtual void setPositiveTextColor(int red, int green, int blue);
  virtual void setNegativeTextColor(int red, int green, int blue);
  virtual void setFourthTextColor(int red, int green, int blue);

  virtual void copyFrom(const CSettings& other);

  virtual void parseGeneralValues(std::u16string_view text);
  virtual void parseInternationalValues(std::u16string_view text);
  virtual void parseNetworkValues(std::u16string_view text);

  virtual void resetGeneral();
  virtual void resetInternational();
  virtual void resetNetwork();
  virtual void resetBackup();

  virtual void updateNumberFormats();

  virtual std::u16string localeLongDateFormat() const;
  virtual std::u16string localeTimeFormat() const;
  virtual std::u16string localeShortTimeFormat() const;

  virtual std::u16string currencySymbol() const;
  virtual void setCurrencySymbol(std::u16string_view text);
  virtual void setThousandSeparator(std::u16string_view text);
  virtual void setDecimalSeparator(std::u16string_view text);

  virtual CCurrencyInfo* findCurrency(std::u16string_view code);
  virtual void clearCurrencyList();
  virtual void setCurrencyFlagAndSymbol(std::u16string_view code, uint8_t flag, std::u16string_view symbol);

  COLORREF amountColor(double amount) const;
  LOGFONTW settingsLogFont(int heightChange, bool bold) const;
  // True when the local weekday of the time is not a work day.
  bool isDayOff(int64_t time) const;
  double roundAmount(double amount) const;

  // Texts of the three fixed fields up to their first zero.
  std::u16string thousandSeparatorText() const;
  std::u16string decimalSeparatorText() const;

  // --- members; those the file stores carry its keys' names ---
  // Read by the network reset: the proxy of the registry's Internet Settings, when set there.
  CRegEdit registry;
  bool useProxy = false;
  bool proxyUseAuthentication = false;
  std::u16string proxyAddr;
  int32_t proxyPort = 0;
  std::u16string proxyUserName;
  std::u16string proxyPassword;
  // The exchange-rate service: its base address, the client identifier and the application key
  // sent as user agent. Stored with the network options only when they differ from the built-in
  // values; never logged or shown.
  std::u16string rateServiceAddress;
  std::u16string rateClientId;
  std::u16string rateApplicationKey;

  LOGFONTW defaultFont{};

  COLORREF positiveTextColor = 0;
  COLORREF negativeTextColor = 0;
  COLORREF defaultTextColor = 0;
  COLORREF fourthTextColor = 0;
  uint32_t defaultTextColorArgb = 0;
  uint32_t positiveTextColorArgb = 0;
  uint32_t negativeTextColorArgb = 0;
  uint32_t fourthTextColorArgb = 0;

  uint32_t dayFillPositive = 0xFFECFFE2;
  uint32_t dayFillNegative = 0xFFFFECE2;
  uint32_t dayFillZero = 0xFFF0F0F0;
  uint32_t totalFillPositive = 0xFFD1FFB8;
  uint32_t totalFillNegative = 0xFFFFB8B8;
  uint32_t totalFillZero = 0xFFE6E6E6;

  // Sunday first.
  bool workDay1 = false;
  bool workDay2 = true;
  bool workDay3 = true;
  bool workDay4 = true;
  bool workDay5 = true;
  bool workDay6 = true;
  bool workDay7 = false;
  // 1 Sunday .. 7 Saturday.
  int32_t startDayOfWeek = 1;

  bool autoSave = true;
  int32_t autoSaveMinutes = 10;
  int32_t autoCheckTransactions = 1;
  int32_t autoCheckBudget = 1;

  // The currencies of the open project; entries keep their addresses while the list changes.
  std::list<CCurrencyInfo> currencyList;

  std::u16string globalCurrencySmb;
  bool showCurencyOnTotalAmounts = false;
  bool showDefaultCurrencySymbol = true;
  std::u16string defaultCurrency;
  std::u16string globalDefCurrency;
  std::u16string language = u"en";
  int32_t decimals = 2;
  bool curBefore = true;
  bool useThousand = true;
  // Zero-terminated, at most kSettingsFieldLength - 1 characters, zero-filled.
  char16_t currencySmb[fintrel::kSettingsFieldLength] = {};
  char16_t thousandSeparator[fintrel::kSettingsFieldLength] = {};
  char16_t decimalSeparator[fintrel::kSettingsFieldLength] = {};

  int32_t backup = 1;
  int32_t backupCount = 30;
  std::u16string backupPath;

  // Their text pointers refer to the fixed fields above (updateNumberFormats).
  NUMBERFMTW numberFormat{};
  CURRENCYFMTW currencyFormat{};

 private:
  void setColor(COLORREF& color, uint32_t& argb, int red, int green, int blue);
  void writeFixedFills();
  void resetGeneralValues();
  void resetBackupValues();
  void resetRateService();
  int32_t localeNumber(fintrel::LocaleItem item) const;
  std::u16string localeText(fintrel::LocaleItem item) const;
  std::u16string localeCurrencyCode() const;
  int32_t localeStartDayOfWeek() const;
  bool localeCurrencyBefore() const;
  LOGFONTW guiLogFont() const;
  fintrel::SystemProxyValues systemProxyValues();
  void readSections(const Json::Value& root);
  void readGeneral(const Json::Value& section);
  void readInternational(const Json::Value& section);
  void readNetwork(const Json::Value& section);
  void readBackup(const Json::Value& section);
  void setFormatPointers();

  fintrel::SettingsSources sources_;
};

// The program's folder with a trailing separator: the executable's folder when it holds the
// resources, else the installed data folder.
std::u16string getAppFolder();
