/*
 * Writes the plan as CSV text in memory, section by section, and stores it as UTF-8 in one go.
 * Writer appends finished lines to a shared output string; rowText lays out the transaction rows
 * for both sides of a transfer, so their columns stay alike. ExportBlocks supplies the rows of an
 * account, including the transfers it receives. The import relies on several habits here: the
 * minus sign, the # before account numbers, and the same transaction number on both sides of a
 * transfer.
 */
#include "core/exchange/CsvWriter.h"

#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/exchange/CsvFormat.h"
#include "core/exchange/ExportBlocks.h"
#include "core/exchange/QifFormat.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CKyTextFile.h"
#include "core/services/CLanguage.h"
#include "core/services/LocaleNumberFormat.h"
#include "core/services/TextPieces.h"

namespace fintrel {

namespace {

constexpr int kTextAccount = 48;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextTransfer = 61;
constexpr int kTextTransactions = 138;

// Meant for one run: run moves the text out of out_.
class Writer {
 public:
  Writer(const QifOptions& options, const QifPlan& plan, const CLanguage& language)
      : options_(options),
        plan_(plan),
        language_(language),
        amountFormat_(options.amountFormat()),
        datePicture_(twoDigitDayMonthPicture(options.dateLocale.shortDatePicture)),
        timePicture_(options.dateLocale.timePicture) {
    replaceEvery(timePicture_, u"h:", u"hh:");
    replaceEvery(timePicture_, u"H:", u"HH:");
    budgetFormat_ = amountFormat_;
    // A negative number of decimals becomes 0; cast to unsigned it would turn into a huge count.
    budgetFormat_.NumDigits = static_cast<uint32_t>(options.decimals < 0 ? 0 : options.decimals);
  }

  std::string run() {
    if (options_.categories) writeCategories();
    if (options_.accounts) writeAccounts();
    if (options_.transactions) writeTransactions();
    return std::move(out_);
  }

 private:
  // The sink lets writeTransactions hold some rows back and add them later.
  void line(std::u16string_view text, std::string& sink) {
    sink += utf16ToUtf8(text);
    sink += '\n';
  }
  void line(std::u16string_view text) { line(text, out_); }

  // The value is first written with six decimals and then shaped by the locale's format. If that
  // fails, the field reads "Error".
  std::u16string number(double value, const NUMBERFMTW& format) const {
    return formatNumberWithRecord(fixedText16(value, 6), format).value_or(u"Error");
  }

  // These headings are in English, while the Type words and the transactions heading follow the
  // current language. The import accepts both.
  void writeCategories() {
    line(u"Categories");
    line(u"Name,Type,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec");
    for (const CCategory& top : *plan_.categories) {
      const std::u16string& type = language_.currentTexts(top.getType() == 1 ? kTextExpense : kTextIncome);
      categoryRow(top, type);
      // Children are written with the type word of their parent.
      for (const CCategory& child : top.children) categoryRow(child, type);
    }
    line(u"");
  }

  void categoryRow(const CCategory& category, const std::u16string& type) {
    std::u16string row = csvQuotedName(CUtilFuncs::categoryDisplayName(&category)) + u"," + type + u",";
    const std::vector<double>& values = category.budgetValues;
    if (category.budgetKind == 2 && values.size() >= 12) {
      // Numbers stand in quotes because the format may use a comma, as in "12,50", which would
      // otherwise split the field.
      for (int month = 0; month < 12; ++month) row += u"\"" + number(values[month], budgetFormat_) + u"\",";
    } else if (category.budgetKind == 1 && !values.empty()) {
      // The dashes after the first month are what the import recognises as one value for every
      // month.
      row += u"\"" + number(values.front(), budgetFormat_) + u"\",-,-,-,-,-,-,-,-,-,-,-";
    } else {
      row += u"-,-,-,-,-,-,-,-,-,-,-,-";
    }
    line(row);
  }

  // The account's currency record, the base currency for an account without one.
  const CCurrencyInfo* currencyOf(const CAccount& account) const {
    // Still null when the plan has no base currency either, so callers have to check.
    return account.currency != nullptr ? account.currency : plan_.project->baseCurrency;
  }
  std::u16string codeOf(const CAccount& account) const {
    const CCurrencyInfo* currency = currencyOf(account);
    return currency != nullptr ? std::u16string(currency->codeStr) : std::u16string();
  }

  void writeAccounts() {
    line(u"Accounts");
    line(u"Name,Number,Type,Currency,Bank Name,Notes");
    for (const CAccount& account : *plan_.accounts) {
      // The import removes the # again, so an empty number, written as "#", comes back empty.
      line(csvQuotedName(account.name) + u"," + csvQuotedName(u"#" + account.number) + u",\"" +
           CUtilFuncs::accountTypeName(account.type) + u"\"," + csvQuotedName(codeOf(account)) + u"," +
           csvQuotedName(account.bankName) + u"," + csvQuotedName(account.description));
    }
    line(u"");
  }

  void writeTransactions() {
    line(language_.currentTexts(kTextTransactions));
    const ExportBlocks blocks(options_, plan_);
    const bool allAccounts = blocks.allAccounts();
    std::string received;  // one account: the transfers it receives, written last
    for (const CAccount& block : *plan_.accounts) {
      // With one account chosen, other accounts get neither a heading nor rows.
      if (allAccounts || block.name == options_.accountName) {
        line(language_.currentTexts(kTextAccount) + u":," + csvQuotedName(block.name));
        line(u"#,Date,Time,Title,Type,Account,Target Account,Category,Amount,Currency,Approved,Notes");
      }
      if (!allAccounts && &block != blocks.chosen()) continue;
      for (const BlockRow& row : blocks.rowsOf(block)) {
        if (!row.received) {
          writeOwn(row, block, blocks);
        } else {
          // The sender stays in the Account column and this block becomes the target, which is how
          // the import knows a received row. The amount has no minus and is converted from the
          // sender's currency to the block's at the date of the transaction.
          line(rowText(row, *row.transaction->account, &block,
                       number(plan_.project->convertAmount(row.transaction->getAmount(),
                                                           row.transaction->account->currencyIdOrBase(*plan_.project),
                                                           block.currencyIdOrBase(*plan_.project), row.month->year,
                                                           row.month->month, row.day->date.day),
                              amountFormat_),
                       codeOf(block)),
               allAccounts ? out_ : received);
        }
      }
    }
    // Follows the account's own rows. With all accounts exported it is empty, since received rows
    // then went straight into their blocks.
    out_ += received;
  }

  void writeOwn(const BlockRow& row, const CAccount& block, const ExportBlocks& blocks) {
    const CTransaction& t = *row.transaction;
    const std::u16string amount = number(t.getAmount(), amountFormat_);
    const CCurrencyInfo* currency = currencyOf(block);
    // An account without a currency record shows the base currency's symbol, or nothing if there
    // is none.
    const std::u16string symbol = block.currency != nullptr ? t.accountCurrencySymbol()
                                  : currency != nullptr     ? std::u16string(currency->symbol)
                                                            : std::u16string();
    if (t.isTransfer()) {
      const CAccount* target = blocks.accountById(t.targetAccountId);
      // Without a target account the row could not be read back as a transfer, so it is left out.
      if (target == nullptr) return;
      line(rowText(row, block, target, u"-" + amount, symbol));
      return;
    }
    // The sign is what the import goes by: an expense of 5 is written as -5, an income as 5.
    line(rowText(row, block, nullptr, (t.isExpense() ? u"-" : u"") + amount, symbol));
  }

  std::u16string rowText(const BlockRow& row, const CAccount& account, const CAccount* target,
                         const std::u16string& amount, const std::u16string& currency) {
    const CTransaction& t = *row.transaction;
    std::tm fields{};
    // Seconds are written as 0; the start time is taken in hours and minutes.
    CTime(row.month->year, row.month->month, row.day->date.day, t.startHour, t.startMinute, 0)
        .getLocalTm(fields);
    const int type = t.isExpense() ? kTextExpense : t.isIncome() ? kTextIncome : kTextTransfer;
    // Both rows of a transfer show this number, and the import pairs them by it together with the
    // title.
    std::u16string text = integerText16(t.id);
    text += u",\"" + formatDatePicture(datePicture_, fields, options_.dateLocale) + u"\",\"" +
            formatTimePicture(timePicture_, fields, options_.dateLocale) + u"\",";
    text += csvTitleField(std::u16string(t.name)) + u"," + language_.currentTexts(type) + u"," + csvQuotedName(account.name) + u",";
    // The dash stands for no target and keeps the later columns in place.
    text += target != nullptr ? csvQuotedName(target->name) : u"-";
    text += u"," + csvQuotedName(t.category != nullptr ? CUtilFuncs::categoryDisplayName(t.category) : u"-");
    // csvNotesText leaves no double quote in the notes, so plain quotes around them are enough.
    text += u",\"" + amount + u"\"," + currency + u"," + (t.isChecked ? u"+" : u"-") + u",\"" +
            csvNotesText(std::u16string(t.description)) + u"\"";
    return text;
  }

  // The options and the language are held by reference and must outlive the Writer; the plan is a
  // copy of the struct, but the lists it points to are not copied.
  const QifOptions& options_;
  QifPlan plan_;
  const CLanguage& language_;
  NUMBERFMTW amountFormat_;
  NUMBERFMTW budgetFormat_;
  std::u16string datePicture_;
  std::u16string timePicture_;
  std::string out_;
};

}  // namespace

std::string csvFileText(const QifOptions& options, const QifPlan& plan, const CLanguage& language) {
  return Writer(options, plan, language).run();
}

void writeCsvFile(const QifOptions& options, const QifPlan& plan, const CLanguage& language) {
  // The text is complete before the file is opened, so an error while building it leaves the file
  // at that path untouched.
  const std::string text = csvFileText(options, plan, language);
  CKyTextFile file;
  // errno is read right after the failed open, before another call can change it.
  if (!file.open(options.path, CKyTextFile::modeCreate | CKyTextFile::modeWrite)) throw FileError(std::strerror(errno));
  file.writeText(text);
  file.close();
}

}  // namespace fintrel
