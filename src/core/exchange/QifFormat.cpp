/*
 * Turns the choices in QifOptions into date tests and display texts, and sorts the lines of a QIF
 * file into sections and field values. Amounts and dates are formatted from the separators and
 * locale held in the options, so both follow one set of choices. Header recognition keeps no
 * state: the caller holds the current section and passes it in to be replaced.
 */
#include "core/exchange/QifFormat.h"

#include <array>
#include <ctime>
#include <utility>

#include "core/platform/NumberText.h"
#include "core/services/LocaleNumberFormat.h"

namespace fintrel {

bool QifOptions::takesDate(int year, int month, int day) const {
  if (!dateRange) return true;
  // Both ends are inclusive, but the day is judged by its noon: an end of 31 March 00:00 leaves
  // out 31 March, while 31 March 12:00 takes it.
  const CTime noon(year, month, day, 12, 0, 0);
  return !(noon < start) && !(end < noon);
}

// The returned record points into this object's separator strings, so it must not outlive the
// options or a change to them.
NUMBERFMTW QifOptions::amountFormat() const {
  NUMBERFMTW format;
  format.NumDigits = 2;
  format.LeadingZero = 1;
  format.Grouping = thousandsSeparator.empty() ? 0 : grouping;
  format.lpDecimalSep = decimalSeparator.c_str();
  format.lpThousandSep = thousandsSeparator.c_str();
  format.NegativeOrder = 1;
  return format;
}

std::u16string QifOptions::amountText(double amount) const {
  return formatNumberWithRecord(fixedText16(amount, 6), amountFormat()).value_or(u"Error");
}

std::u16string QifOptions::dateText(int year, int month, int day) const {
  std::tm fields{};
  CTime(year, month, day, 12, 0, 0).getLocalTm(fields);
  return formatDatePicture(twoDigitDayMonthPicture(dateLocale.shortDatePicture), fields, dateLocale);
}

bool isTransactionSection(QifSection section) {
  switch (section) {
    case QifSection::Bank:
    case QifSection::Cash:
    case QifSection::CreditCard:
    case QifSection::OtherAsset:
    case QifSection::OtherLiability:
      return true;
    default:
      return false;
  }
}

namespace {

char16_t lowerAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

bool startsWithFolded(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
  return true;
}

}  // namespace

bool qifHeaderSection(std::u16string_view line, QifSection& section) {
  static constexpr std::array<std::pair<std::u16string_view, QifSection>, 10> kHeaders = {{
      {u"!Type:Cat", QifSection::Categories},
      {u"!Account", QifSection::Accounts},
      {u"!Type:Bank", QifSection::Bank},
      {u"!Type:Cash", QifSection::Cash},
      {u"!Type:CCard", QifSection::CreditCard},
      {u"!Type:Invst", QifSection::Investments},
      {u"!Type:Oth A", QifSection::OtherAsset},
      {u"!Type:Oth L", QifSection::OtherLiability},
      {u"!Type:Class", QifSection::Classes},
      {u"!Type:Memorized", QifSection::Memorized},
  }};
  while (!line.empty() && (line.back() == u' ' || line.back() == u'\t')) line.remove_suffix(1);
  // Entries match as prefixes and the first match wins, so "!type:bank2" opens Bank. An entry that
  // extends another must stand before it.
  for (const auto& [prefix, kind] : kHeaders) {
    if (startsWithFolded(line, prefix)) {
      section = kind;
      return true;
    }
  }
  // Records of other kinds must not pass as those of the section before them.
  if (startsWithFolded(line, u"!Type:")) {
    section = QifSection::OtherType;
    return true;
  }
  // Here section is left untouched, so the caller's current section carries on.
  return false;
}

std::u16string qifFieldValue(std::u16string_view line) {
  // An empty line also gives one blank; "PShop" gives "Shop".
  if (line.size() <= 1) return u" ";
  return std::u16string(line.substr(1));
}

}  // namespace fintrel
