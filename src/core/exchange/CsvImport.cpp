/*
 * Imports a CSV file in two passes over the same text. The first pass, scanCsv, changes nothing:
 * it finds the sections, collects the date votes and notes which accounts have their own block.
 * The second, Applier, reads the sections again in dependency order and writes their rows to the
 * plan through the manager. importCsv hands both passes to runImport as callbacks that share one
 * scan, so the check has to run before the apply step. Within the transactions, an account line
 * sets the current account for the rows that follow it.
 */
#include "core/exchange/CsvImport.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/exchange/CsvParser.h"
#include "core/exchange/ExchangeText.h"
#include "core/exchange/ImportApplier.h"
#include "core/exchange/ImportPipeline.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifFormat.h"
#include "core/exchange/QifValues.h"
#include "core/exchange/ReceivedAmountCheck.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/database/CManager.h"
#include "core/database/CellLimits.h"

namespace fintrel {

namespace {

// Columns of a transaction row, from # to Notes. A longer row is refused, since a stray comma
// would have shifted the fields after it.
constexpr std::size_t kRowFields = 12;

bool isOneOf(std::u16string_view text, const std::vector<std::u16string>& words) {
  for (const std::u16string& word : words)
    if (text == word) return true;
  return false;
}

// A field of the row, empty when the row ends before it.
std::u16string field(const CsvRow& row, std::size_t index) {
  return index < row.fields.size() ? trimmedBlanks(row.fields[index]) : std::u16string();
}

// What the scan of the whole text learns before anything is applied.
struct CsvScan {
  // 0 means that no zero unit was found.
  std::size_t zeroLine = 0;
  std::vector<CsvSpan> spans;
  // The accounts whose own block of transactions the file holds.
  std::unordered_set<std::u16string> blocks;
  DayMonthVotes dates;
  std::size_t transactions = 0;
};

// Reads to the end of the text or to the first zero unit. The spans are copied only after the
// loop, because the reader sets the end of the last one when it stops.
CsvScan scanCsv(const ExchangeText& text, const CsvWords& words, ImportTicker& ticker) {
  CsvScan scan;
  CsvReader reader(text, words);
  reader.tickWith(&ticker, 0);
  CsvRow row;
  while (reader.next(row)) {
    if (reader.section() != CsvSection::Transactions) continue;
    if (row.accountLine) {
      // Cut to the same length as the names looked up later, so that a long sender name still
      // finds its block.
      scan.blocks.insert(leadingText(field(row, 1), kImportNameLength));
    } else {
      ++scan.transactions;
      if (row.fields.size() > 1) scan.dates.add(row.fields[1]);
    }
  }
  scan.zeroLine = reader.zeroLine();
  scan.spans = reader.spans();
  return scan;
}

// Keeps references to the text, the scan and the words, so these must outlive it.
class Applier : ImportApplier {
 public:
  Applier(const ExchangeText& text, const CsvScan& scan, const CsvWords& words, const QifOptions& options,
          const QifImportTarget& target, ImportTicker& ticker, ImportSummary& summary)
      : ImportApplier(options, target, scan.dates, summary), text_(text), scan_(scan), words_(words), ticker_(ticker) {}

  void run() {
    begin(scan_.transactions);
    // The sections in this order, wherever they stand in the file.
    std::size_t applied = 0;
    CsvRow row;
    // Accounts and categories have to exist before transactions name them. A section that occurs
    // several times in the file is applied span by span, in file order.
    for (const CsvSection section : {CsvSection::Categories, CsvSection::Accounts, CsvSection::Transactions}) {
      for (const CsvSpan& span : scan_.spans) {
        if (span.section != section) continue;
        CsvReader reader(text_, words_, span);
        reader.tickWith(&ticker_, applied);
        while (reader.next(row)) apply(section, row);
        // Progress runs on over the spans: after spans of 100 and 50 units the next reader starts
        // ticking from 150.
        applied += span.end - span.begin;
      }
    }
    // Comes after the last row, because the received side of a transfer may stand before or after
    // the sent side.
    receivedAmounts_.noteDifferences(summary_, options_, *target_.language);
  }

 private:
  void apply(CsvSection section, const CsvRow& row) {
    switch (section) {
      case CsvSection::Categories: return options_.categories ? applyCategory(row) : notChosen(row);
      case CsvSection::Accounts: return options_.accounts ? applyAccount(row) : notChosen(row);
      default: return options_.transactions ? applyTransaction(row) : notChosen(row);
    }
  }

  // An account line is no transaction, so it is not counted as skipped.
  void notChosen(const CsvRow& row) {
    if (!row.accountLine) summary_.skip(ImportSkip::NotChosen, row.line);
  }

  void applyCategory(const CsvRow& row) {
    const std::u16string path = leadingText(field(row, 0), kLongestNameCell);
    if (path.empty()) return summary_.skip(ImportSkip::NoName, row.line);
    // The file's budget: none, one value for every month, or twelve (a "-" among them unset).
    std::array<double, 12> values{};
    // -1 marks a month without a budget; the months read below overwrite it.
    values.fill(-1.0);
    int kind = 0;
    if (field(row, 2) != u"-" && !field(row, 2).empty()) {
      // The second month tells the kinds apart: "120,-,-" is one value for every month (kind 1),
      // while "120,80,-" is kind 2 with 120, 80 and -1 for March.
      kind = field(row, 3) == u"-" || field(row, 3).empty() ? 1 : 2;
      for (std::size_t month = 0; month < (kind == 1 ? 1u : 12u); ++month) {
        const std::u16string text = field(row, 2 + month);
        if (text == u"-") continue;
        const std::optional<double> value = bookableAmount(text, row.line);
        // Leaves before ensureCategory, so a row with an unusable amount neither creates nor
        // changes a category.
        if (!value) return;
        values[month] = *value;
      }
    }
    // A Type word that is not a known expense word makes the category an income one.
    CCategory* category = ensureCategory(path, isOneOf(field(row, 1), words_.expense) ? 1 : 0);
    if (category == nullptr) return summary_.skip(ImportSkip::NoName, row.line);
    manager_.setCategoryBudgets(category, kind, values, undo_, redo_);
    forgetJournal();
  }

  // The currency record of a code of the file, added to the plan when it lacks it; the base
  // currency for a code the program does not know.
  std::u16string currencyCode(const std::u16string& code) {
    CProject& project = *target_.project;
    const std::u16string base = project.baseCurrency != nullptr ? std::u16string(project.baseCurrency->codeStr) : u"";
    // A code the plan does not use yet is found among all the program knows.
    std::list<CCurrencyInfo>& all =
        target_.knownCurrencies != nullptr ? *target_.knownCurrencies : project.currencies;
    const CCurrencyInfo* known = code.empty() ? nullptr : manager_.findCurrencyByCodeStr(code, all);
    // An empty code ends here too. Without a base currency the result is an empty string.
    if (known == nullptr) return base;
    // The currency must be in the plan before applyAccount creates the account, which is given the
    // plan's currency list.
    if (!project.hasCurrency(known->code)) {
      manager_.addProjectCurrency(known->codeStr, all, project, undo_, redo_);
      forgetJournal();
    }
    return std::u16string(known->codeStr);
  }

  void applyAccount(const CsvRow& row) {
    const std::u16string name = leadingText(field(row, 0), kImportNameLength);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, row.line);
    std::u16string number = field(row, 1);
    // Takes off the one # that the CSV writer puts before the number.
    if (!number.empty() && number.front() == u'#') number.erase(0, 1);
    const int type = csvAccountType(words_, field(row, 2));
    const std::u16string code = currencyCode(field(row, 3));
    // The plain name, then "name (2)", "name (3)"...: the first of the same currency is reused,
    // else the first free name is made.
    std::u16string candidate = name;
    // If the plan has "Cash" in EUR and the file "Cash" in USD, "Cash" is taken, so "Cash (2)" is
    // tried: reused if it is in USD, created if the name is free, passed over otherwise.
    for (int copy = 2;; ++copy) {
      CAccount* existing = accounts_.find(candidate);
      if (existing == nullptr) break;
      if (codeOf(existing) == code) {
        // A reused account keeps its own data; the number, type, bank and notes of the row are not
        // applied.
        byFileName_[name] = existing;
        return;
      }
      // Cutting 6 units leaves room for the suffix up to " (999)", so the name stays within the
      // limit.
      candidate = leadingText(name, kImportNameLength - 6) + u" (" + integerText16(copy) + u")";
    }
    manager_.createAccount(candidate, leadingText(number, kLongestNameCell), type, code,
                           leadingText(field(row, 4), kLongestNameCell), leadingText(field(row, 5), kLongestNameCell),
                           *target_.accounts, target_.project->currencies, *target_.project, undo_, redo_, true);
    forgetJournal();
    ++summary_.accountsAdded;
    // Relies on createAccount appending to the list. The pointer is kept until the import ends, so
    // accounts must not move in memory when later ones are added.
    CAccount& made = target_.accounts->back();
    accounts_.add(made);
    byFileName_[name] = &made;
  }

  // The account this import made or reused for the file's name, else the plan's of that name.
  CAccount* accountNamed(const std::u16string& name) {
    const std::u16string key = leadingText(name, kImportNameLength);
    if (key.empty()) return nullptr;
    // The file's names go first: when the file's "Cash" became "Cash (2)", its rows must not land
    // in the plan's own "Cash".
    const auto found = byFileName_.find(key);
    if (found != byFileName_.end()) return found->second;
    return accounts_.find(key);
  }

  // Both rows of one transfer carry the same number and title, which lets the two sides be
  // matched. The separator keeps "12" with "3x" apart from "123" with "x".
  TransferKey transferKey(const ParsedDate& date, const std::u16string& sender, const std::u16string& receiver,
                          const CsvRow& row) const {
    return {dayKey(date.year, date.month, date.day), sender, receiver, field(row, 0) + u"\x1F" + field(row, 3)};
  }

  void applyTransaction(const CsvRow& row) {
    if (row.accountLine) {
      currentName_ = leadingText(field(row, 1), kImportNameLength);
      // An unknown name gives null, and the rows below are then skipped until the next account
      // line, instead of going to the previous account.
      current_ = accountNamed(currentName_);
      return;
    }
    if (current_ == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
    if (row.fields.size() > kRowFields) return summary_.skip(ImportSkip::TooManyFields, row.line);

    const std::optional<ParsedDate> date = readExchangeDate(field(row, 1), order_, options_.dateLocale);
    const std::optional<ParsedTime> time = parseTimeWithLocale(field(row, 2), options_.dateLocale);
    if (!date || !time) return summary_.skip(ImportSkip::UnreadableDate, row.line);
    CDay* day = dayFor(*date, row.line);
    if (day == nullptr) return;
    const std::optional<double> value = bookableAmount(field(row, 8), row.line);
    if (!value) return;

    const CProject& project = *target_.project;
    // The amount's sign decides between income and expense, whatever the Type field says.
    const int type = isOneOf(field(row, 4), words_.transfer) ? 2 : *value < 0 ? 1 : 0;
    CAccount* account = current_;
    CAccount* targetAccount = nullptr;
    CCategory* category = nullptr;
    // Booked without its sign; the type and the two accounts carry the direction.
    double booked = std::fabs(*value);
    if (type == 2) {
      const std::u16string targetName = leadingText(field(row, 6), kImportNameLength);
      // The direction of a transfer comes from the names, not from the sign: a row whose target is
      // the block's own account is the received side.
      if (targetName == currentName_) {
        // The received side: booked from the sending block when the file has one.
        const std::u16string sender = leadingText(field(row, 5), kImportNameLength);
        CAccount* sending = accountNamed(sender);
        // Booking this row as well would enter the transfer twice. It only serves to compare the
        // received amount, and only when the two currencies differ.
        if (scan_.blocks.contains(sender)) {
          if (sending != nullptr && sending->currencyIdOrBase(project) != current_->currencyIdOrBase(project))
            receivedAmounts_.received(transferKey(*date, sender, currentName_, row), booked, row.line);
          return;
        }
        // The sender has no block, as in an export of a single account, so this row is the one to
        // book.
        account = sending;
        targetAccount = current_;
        if (account == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
        // Transfers are kept in the sender's currency; the row holds the receiver's.
        booked = project.convertAmount(booked, targetAccount->currencyIdOrBase(project),
                                       account->currencyIdOrBase(project), date->year, date->month, date->day);
      } else {
        targetAccount = accountNamed(targetName);
        if (targetAccount == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
        if (targetAccount != account &&
            account->currencyIdOrBase(project) != targetAccount->currencyIdOrBase(project)) {
          // What should arrive by the plan's own rates on that date, kept for comparison with the
          // receiver's row.
          const double arrives =
              project.convertAmount(booked, account->currencyIdOrBase(project),
                                    targetAccount->currencyIdOrBase(project), date->year, date->month, date->day);
          receivedAmounts_.sent(transferKey(*date, currentName_, targetName, row), arrives, codeOf(targetAccount));
        }
      }
      // Two different names can lead to one account, for example when the file's "Cash" was
      // matched to "Cash (2)" and the file also names "Cash (2)".
      if (targetAccount == account) return summary_.skip(ImportSkip::OwnAccountTransfer, row.line);
      // A transfer keeps the category it carries, of either type.
      category = findCategory(field(row, 7));
    } else {
      category = findCategory(field(row, 7));
      // The row is still booked: -5 under an income category becomes an expense in the startup
      // category for expenses.
      if (category != nullptr && category->getType() != type) {
        summary_.note(ImportNote::SignAgainstCategory, row.line);
        category = startupCategory(type);
      }
    }

    // The date is only filler; the transaction's date comes from the day passed beside it.
    const CTime timeOfDay(2000, 1, 1, time->hour, time->minute, time->second);
    // The Currency column (field 9) is not read: the amount counts as being in the block account's
    // currency.
    insert(day, timeOfDay, field(row, 3), type, account, category, targetAccount, booked, field(row, 10) == u"+",
           row.fields.size() > 11 ? row.fields[11] : u"");
  }

  const ExchangeText& text_;
  const CsvScan& scan_;
  const CsvWords& words_;
  ImportTicker& ticker_;
  std::unordered_map<std::u16string, CAccount*> byFileName_;
  // Null until the first account line, so rows before it are skipped.
  CAccount* current_ = nullptr;
  // The name as the file has it, which can differ from current_'s own. Transfer rows are compared
  // with this one.
  std::u16string currentName_;
};

}  // namespace

QifImportResult importCsv(std::string_view bytes, const CsvWords& words, const QifOptions& options,
                          const QifImportTarget& target, UserActionPort& port, ImportTicker& ticker) {
  // Lives outside the callbacks because the first fills it and the second reads it.
  CsvScan scan;
  return runImport(
      bytes, options.codePage, target, port, ticker,
      [&](const ExchangeText& text) {
        scan = scanCsv(text, words, ticker);
        // Tested before the spans: reading stops at a zero unit, so a missing section may only be
        // the result of that.
        if (scan.zeroLine > 0) return ImportRefusal{ImportRefusal::Kind::ZeroByte, scan.zeroLine};
        if (scan.spans.empty()) return ImportRefusal{ImportRefusal::Kind::NotOurCsv, 0};
        return ImportRefusal{};
      },
      [&](const ExchangeText& text, ImportSummary& summary) {
        Applier(text, scan, words, options, target, ticker, summary).run();
      });
}

}  // namespace fintrel
