#include "core/exchange/QifImport.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/exchange/ExchangeText.h"
#include "core/exchange/ImportApplier.h"
#include "core/exchange/ImportPipeline.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifParser.h"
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
#include "core/services/TextFormat.h"
#include "core/database/CManager.h"
#include "core/database/CellLimits.h"

namespace fintrel {

namespace {

constexpr int kTextTransaction = 90;

// "X" and "R" (reconciled) approve; "*", "c" and a "C" line without a mark do not.
bool isApproved(std::u16string_view cleared) {
  const std::u16string mark = trimmedBlanks(cleared);
  return mark == u"X" || mark == u"x" || mark == u"R" || mark == u"r";
}

// The other account of a transfer: the category field inside its outer brackets ("[Cash [old]]"
// names "Cash [old]"; a class after the closing bracket is left out); empty for an income or
// expense.
std::u16string transferAccount(const std::u16string& category) {
  if (category.empty() || category.front() != u'[') return {};
  const std::size_t close = category.rfind(u']');
  const std::size_t end = close == std::u16string::npos || close == 0 ? category.size() : close;
  return trimmedBlanks(std::u16string_view(category).substr(1, end - 1));
}

// What the scan of the whole text learns before anything is applied.
struct QifScan {
  std::size_t zeroLine = 0;
  bool isQif = false;
  // A transaction record comes before any account record.
  bool asksAccount = false;
  // Whether each account record opens a block, and the names of those that do.
  std::vector<bool> blocks;
  std::unordered_set<std::u16string> blockNames;
  DayMonthVotes dates;
  // Transactions the records may give (a split line each).
  std::size_t transactions = 0;
};

QifScan scanQif(const ExchangeText& text, const QifOptions& options, ImportTicker& ticker) {
  QifScan scan;
  QifReader reader(text);
  reader.tickWith(&ticker, 0);
  QifRecord record;
  bool anyAccount = false;
  std::u16string lastAccount;
  std::size_t namedBlocks = 0;
  const auto nameOpenedBlock = [&] {
    const std::vector<bool>& blocks = reader.blocks();
    if (blocks.size() > namedBlocks && blocks.back()) {
      scan.blockNames.insert(lastAccount);
      namedBlocks = blocks.size();
    }
  };
  while (reader.next(record)) {
    nameOpenedBlock();
    if (record.section == QifSection::Accounts) {
      lastAccount = leadingText(trimmedBlanks(record.name), kImportNameLength);
      anyAccount = anyAccount || !lastAccount.empty();
    } else if (isTransactionSection(record.section)) {
      if (!anyAccount && options.transactions) scan.asksAccount = true;
      scan.dates.add(record.date);
      scan.transactions += std::max<std::size_t>(1, record.splits.size());
    }
  }
  nameOpenedBlock();
  scan.zeroLine = reader.zeroLine();
  scan.isQif = reader.sawQif();
  scan.blocks = reader.blocks();
  return scan;
}

class Applier : ImportApplier {
 public:
  Applier(const ExchangeText& text, const QifScan& scan, const QifOptions& options, const QifImportTarget& target,
          ImportTicker& ticker, std::u16string accountAnswer, ImportSummary& summary)
      : ImportApplier(options, target, scan.dates, summary),
        text_(text),
        scan_(scan),
        ticker_(ticker),
        answer_(std::move(accountAnswer)) {
    const CTime start = target_.project->startDate;
    noon_ = CTime(start.getYear(), start.getMonth(), 1, 12, 0, 0);
  }

  void run() {
    begin(scan_.transactions);
    QifReader reader(text_, &scan_.blocks);
    reader.tickWith(&ticker_, 0);
    QifRecord record;
    while (reader.next(record)) apply(record);
    if (reader.cutOffLine() > 0) summary_.skip(ImportSkip::CutOff, reader.cutOffLine());
    receivedAmounts_.noteDifferences(summary_, options_, *target_.language);
  }

 private:
  void apply(const QifRecord& record) {
    switch (record.section) {
      case QifSection::None: summary_.skip(ImportSkip::NoHeader, record.line); return;
      case QifSection::Categories: applyCategory(record); return;
      case QifSection::Accounts: applyAccount(record); return;
      case QifSection::Investments:
      case QifSection::Classes:
      case QifSection::Memorized:
      case QifSection::OtherType: summary_.skip(ImportSkip::NotImportedKind, record.line); return;
      default: applyTransaction(record); return;
    }
  }

  // The category of an income (direction 0) or expense (1) that names path: found, or made with
  // the direction's type; the direction's startup category for no name, and for a category of
  // the other type (told in the summary).
  CCategory* categoryFor(const std::u16string& path, int direction, std::size_t line) {
    if (path.empty()) return startupCategory(direction);
    CCategory* named = ensureCategory(path, direction);
    if (named == nullptr || named->getType() == direction) return named != nullptr ? named : startupCategory(direction);
    summary_.note(ImportNote::SignAgainstCategory, line);
    return startupCategory(direction);
  }

  CAccount* existingAccount(const std::u16string& name) const {
    return accounts_.find(leadingText(name, kImportNameLength));
  }

  CAccount* ensureAccount(const std::u16string& name, const std::u16string& description) {
    const std::u16string key = leadingText(name, kImportNameLength);
    if (CAccount* found = accounts_.find(key)) return found;
    CProject& project = *target_.project;
    const std::u16string code =
        project.baseCurrency != nullptr ? std::u16string(project.baseCurrency->codeStr) : u"USD";
    manager_.createAccount(key, u"", 0, code, u"", leadingText(description, kLongestNameCell), *target_.accounts,
                           project.currencies, project, undo_, redo_, true);
    forgetJournal();
    ++summary_.accountsAdded;
    CAccount& made = target_.accounts->back();
    accounts_.add(made);
    return &made;
  }

  void applyCategory(const QifRecord& record) {
    if (!options_.categories) return summary_.skip(ImportSkip::NotChosen, record.line);
    const std::u16string name = trimmedBlanks(record.name);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, record.line);
    ensureCategory(name, record.incomeMark ? 0 : 1);
  }

  void applyAccount(const QifRecord& record) {
    const std::u16string name = trimmedBlanks(record.name);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, record.line);
    // The account's transactions follow it whether or not the account list was chosen; a missing
    // account is then made when the first of them is booked.
    current_ = name;
    if (!options_.accounts) {
      if (!record.opensBlock) summary_.skip(ImportSkip::NotChosen, record.line);
      currentDescription_ = trimmedBlanks(record.date);
      return;
    }
    ensureAccount(name, trimmedBlanks(record.date));
    currentDescription_.clear();
  }

  // What one booked line of a record shares with the others.
  struct Booking {
    const QifRecord& record;
    ParsedDate date;
    CDay* day;
    const std::u16string& accountName;
  };

  void applyTransaction(const QifRecord& record) {
    if (!options_.transactions) return summary_.skip(ImportSkip::NotChosen, record.line);
    const std::u16string& accountName = current_.empty() ? answer_ : current_;
    if (accountName.empty()) return summary_.skip(ImportSkip::NoAccount, record.line);

    const std::optional<ParsedDate> date = readExchangeDate(trimmedBlanks(record.date), order_, options_.dateLocale);
    if (!date) return summary_.skip(ImportSkip::UnreadableDate, record.line);
    CDay* day = dayFor(*date, record.line);
    if (day == nullptr) return;
    const Booking booking{record, *date, day, accountName};

    if (record.splits.empty()) {
      const std::optional<double> amount = bookableAmount(record.amount, record.line);
      if (!amount) return;
      return bookLine(booking, trimmedBlanks(record.category), *amount, trimmedBlanks(record.memo),
                      trimmedBlanks(record.name) == u"TXFR");
    }
    // Each line of a split is a transaction of its own; the record's total is not booked again.
    double lines = 0.0;
    bool allRead = true;
    for (const QifSplit& split : record.splits) {
      const std::optional<double> amount = bookableAmount(split.amount, record.line);
      if (!amount) {
        allRead = false;
        continue;
      }
      lines += *amount;
      const std::u16string memo = trimmedBlanks(split.memo);
      bookLine(booking, trimmedBlanks(split.category), *amount, memo.empty() ? trimmedBlanks(record.memo) : memo,
               false);
    }
    const std::optional<double> total = trimmedBlanks(record.amount).empty() ? std::nullopt
                                                                        : readExchangeAmount(record.amount, options_);
    if (allRead && total && std::llround(lines * 100.0) != std::llround(*total * 100.0))
      summary_.note(ImportNote::SplitNotAddingUp, record.line);
  }

  // One income, expense or transfer of the record's date, name and account.
  void bookLine(const Booking& booking, const std::u16string& category, double amount, const std::u16string& notes,
                bool markedSending) {
    const QifRecord& record = booking.record;
    const std::u16string other = transferAccount(category);
    const int direction = amount < 0 ? 1 : 0;
    if (!other.empty() && leadingText(other, kImportNameLength) != leadingText(booking.accountName, kImportNameLength))
      return bookTransfer(booking, amount, other, notes, markedSending);
    CAccount* account = ensureAccount(booking.accountName, currentDescription_);
    // A record naming its own account (the "Opening Balance" other programs write) is the
    // account's starting amount.
    CCategory* booked = other.empty() ? categoryFor(category, direction, record.line) : startupCategory(direction);
    insert(record, booking.day, direction, account, booked, nullptr, std::fabs(amount), notes);
  }

  void bookTransfer(const Booking& booking, double amount, const std::u16string& other, const std::u16string& notes,
                    bool markedSending) {
    const QifRecord& record = booking.record;
    const bool sending = amount < 0 || markedSending;
    const std::u16string name = nameOf(record, false);
    if (!sending && scan_.blockNames.contains(leadingText(other, kImportNameLength))) {
      // Booked from its sending side; a received amount between two currencies is compared with
      // what the plan's rate gives for the sent one.
      if (currencyOf(existingAccount(other)) != currencyOf(existingAccount(booking.accountName)))
        receivedAmounts_.received(transferKey(booking.date, other, booking.accountName, name), std::fabs(amount),
                                  record.line);
      return;
    }
    CAccount* account = ensureAccount(booking.accountName, currentDescription_);
    CAccount* otherAccount = ensureAccount(other, std::u16string());
    const CProject& project = *target_.project;
    const ParsedDate& date = booking.date;
    if (sending) {
      insert(record, booking.day, 2, account, nullptr, otherAccount, std::fabs(amount), notes);
      if (currencyOf(account) != currencyOf(otherAccount)) {
        const double arrives = project.convertAmount(std::fabs(amount), currencyOf(account), currencyOf(otherAccount),
                                                     date.year, date.month, date.day);
        receivedAmounts_.sent(transferKey(date, booking.accountName, other, name), arrives, codeOf(otherAccount));
      }
      return;
    }
    // The receiving side of a file without the sender's block: the amount goes back into the
    // sender's currency, in which transfers are kept.
    const double sent = project.convertAmount(std::fabs(amount), currencyOf(account), currencyOf(otherAccount),
                                              date.year, date.month, date.day);
    insert(record, booking.day, 2, otherAccount, nullptr, account, sent, notes);
  }

  // An account without a currency record, or one not made yet, counts in the base currency.
  int currencyOf(const CAccount* account) const {
    return account != nullptr ? account->currencyIdOrBase(*target_.project) : target_.project->getBaseCurrencyId();
  }

  static TransferKey transferKey(const ParsedDate& date, const std::u16string& sender, const std::u16string& receiver,
                                 const std::u16string& name) {
    return {dayKey(date.year, date.month, date.day), leadingText(sender, kImportNameLength),
            leadingText(receiver, kImportNameLength),
            name};
  }

  // The transaction's name: the payee, else the memo, else a numbered name (when counted).
  std::u16string nameOf(const QifRecord& record, bool count) {
    std::u16string name = trimmedBlanks(record.payee);
    if (name.empty()) name = trimmedBlanks(record.memo);
    if (name.empty() && count) {
      name = formatText(u"%s %d", target_.language->currentTexts(kTextTransaction), nameCounter_);
      ++nameCounter_;
    }
    return name;
  }

  void insert(const QifRecord& record, CDay* day, int type, CAccount* account, CCategory* category,
              CAccount* targetAccount, double amount, const std::u16string& notes) {
    ImportApplier::insert(day, noon_, nameOf(record, true), type, account, category, targetAccount, amount,
                          isApproved(record.cleared), notes);
  }

  const ExchangeText& text_;
  const QifScan& scan_;
  ImportTicker& ticker_;
  std::u16string answer_;
  CTime noon_;
  std::u16string current_;
  std::u16string currentDescription_;
  int nameCounter_ = 1;
};

}  // namespace

QifImportResult importQif(std::string_view bytes, const QifOptions& options, const QifImportTarget& target,
                          UserActionPort& port, ImportTicker& ticker, const AccountQuestion& ask) {
  QifScan scan;
  std::u16string answer;
  return runImport(
      bytes, options.codePage, target, port, ticker,
      [&](const ExchangeText& text) {
        scan = scanQif(text, options, ticker);
        if (scan.zeroLine > 0) return ImportRefusal{ImportRefusal::Kind::ZeroByte, scan.zeroLine};
        if (!scan.isQif) return ImportRefusal{ImportRefusal::Kind::NotQif, 0};
        if (scan.asksAccount && ask) {
          ticker.setAside();
          answer = ask();
        }
        return ImportRefusal{};
      },
      [&](const ExchangeText& text, ImportSummary& summary) {
        Applier(text, scan, options, target, ticker, answer, summary).run();
      });
}

}  // namespace fintrel
