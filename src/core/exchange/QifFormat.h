#pragma once
// The QIF exchange file as this program writes and reads it: the choices of one export or
// import, the sections that header lines open, and the value of a field line.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/AnsiCodePage.h"
#include "core/platform/FormatRecords.h"
#include "core/services/CTime.h"
#include "core/services/DatePicture.h"

namespace fintrel {

// What one export or import covers and how its texts look. The dialogs fill it from their
// fields; the writer and the reader know nothing else of them.
struct QifOptions {
  std::u16string path;
  bool transactions = true;
  bool accounts = true;
  bool categories = true;
  // From: only days whose noon lies in [start, end]; otherwise every date.
  bool dateRange = false;
  CTime start;
  CTime end;
  // The export's one account (by its exact name); empty: every account.
  std::u16string accountName;
  // How an imported file that is not UTF-8 (nor UTF-16 with its mark) is read.
  AnsiCodePage codePage = AnsiCodePage::Windows1252;
  // Amounts: the decimal separator, and the thousands separator (empty: no grouping).
  std::u16string decimalSeparator = u".";
  std::u16string thousandsSeparator;
  uint32_t grouping = 3;
  // Decimals of values other than amounts (budgets).
  int decimals = 2;
  // Dates: written with the short date picture, day and month widened to two digits; read in
  // the order the file itself shows, the picture's order when every date could be either.
  DateTimeLocale dateLocale;

  // True when the date's noon lies in the chosen range (always without one).
  bool takesDate(int year, int month, int day) const;
  // The number format of the amounts: two decimals, the separators above.
  NUMBERFMTW amountFormat() const;
  // An amount in that format; a day in the short date picture with day and month of two digits.
  std::u16string amountText(double amount) const;
  std::u16string dateText(int year, int month, int day) const;
};

// The kind of records a header line starts.
enum class QifSection : int8_t {
  None = -1,
  Categories = 0,
  Accounts = 1,
  Bank = 2,
  Cash = 3,
  CreditCard = 4,
  Investments = 5,
  OtherAsset = 6,
  OtherLiability = 7,
  Classes = 8,
  Memorized = 9,
  // Any other "!Type:" header (prices, securities, payees, budgets): nothing of it is imported.
  OtherType = 10,
};

// Sections whose records are transactions of the current account.
bool isTransactionSection(QifSection section);

// The section a header line opens (letter case and trailing blanks do not matter), or nothing
// for a header that keeps the section as it is ("!Option:AutoSwitch", "!Clear:AutoSwitch").
bool qifHeaderSection(std::u16string_view line, QifSection& section);

// The value of a field line: the line without its code; an empty value becomes one blank, so
// that a code written alone is told apart from a code that is absent.
std::u16string qifFieldValue(std::u16string_view line);

}  // namespace fintrel
