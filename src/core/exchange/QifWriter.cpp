/*
 * Builds the whole QIF text in memory before a file is opened. Writer's methods append to the
 * string sink_ points at, which is out_ unless writeReceived sends a record elsewhere.
 * ExportBlocks supplies the rows of each account's block; a row is written either as the account's
 * own transaction or as the receiving side of a transfer, converted to that account's currency.
 * The date text is made once for each day of the plan and then reused from dates_.
 */
#include "core/exchange/QifWriter.h"

#include <cerrno>
#include <cstring>
#include <unordered_map>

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
#include "core/services/CKyTextFile.h"
#include "core/services/LocaleNumberFormat.h"
#include "core/services/TextPieces.h"

namespace fintrel {

namespace {

constexpr std::size_t kNotesLength = 64;

// The block header of an account type. Checking and savings accounts are bank accounts and
// other accounts assets to readers; the type's own name stays in the account record.
std::u16string_view blockHeader(int type) {
  switch (type) {
    case 2: return u"!Type:Cash";
    case 4: return u"!Type:CCard";
    case 0: return u"!Type:Oth A";
    default: return u"!Type:Bank";
  }
}

// Good for one run, because run moves out_ away. sink_ holds the address of this object's own
// out_, so a Writer must not be copied or moved, and the options must outlive it.
class Writer {
 public:
  Writer(const QifOptions& options, const QifPlan& plan)
      : options_(options),
        plan_(plan),
        format_(options.amountFormat()),
        datePicture_(twoDigitDayMonthPicture(options.dateLocale.shortDatePicture)) {}

  std::string run() {
    if (options_.categories) writeCategories();
    if (options_.accounts) writeAccounts();
    if (options_.transactions) writeTransactions();
    return std::move(out_);
  }

 private:
  void line(std::u16string_view text) {
    *sink_ += utf16ToUtf8(text);
    *sink_ += '\n';
  }
  void field(char16_t code, std::u16string_view value) {
    std::u16string text(1, code);
    text += value;
    line(text);
  }

  void writeCategories() {
    line(u"!Type:Cat");
    for (const CCategory& top : *plan_.categories) {
      // A child's record carries the mark of its top category; its own type is not looked at.
      const std::u16string_view mark = top.getType() == 1 ? u"E" : u"I";
      field(u'N', CUtilFuncs::categoryDisplayName(&top));
      line(mark);
      line(u"^");
      for (const CCategory& child : top.children) {
        field(u'N', CUtilFuncs::categoryDisplayName(&child));
        line(mark);
        line(u"^");
      }
    }
  }

  void accountRecord(const CAccount& account) {
    field(u'N', account.name);
    field(u'T', CUtilFuncs::accountTypeName(account.type));
    line(u"^");
  }

  void writeAccounts() {
    line(u"!Option:AutoSwitch");
    line(u"!Account");
    for (const CAccount& account : *plan_.accounts) accountRecord(account);
    line(u"!Clear:AutoSwitch");
    line(u"!Option:AutoSwitch");
  }

  std::u16string amountText(double amount) const {
    return formatNumberWithRecord(fixedText16(amount, 6), format_).value_or(u"Error");
  }

  // The cache is keyed by the day's address, so the plan's days must stay in place while the
  // writer runs. Elements of an unordered_map keep their address when it grows, so the returned
  // reference stays valid.
  const std::string& dateText(const CMonth& month, const CDay& day) {
    auto [entry, made] = dates_.try_emplace(&day);
    if (made) {
      std::tm fields{};
      // Noon lies far enough from midnight that an hour's clock change cannot move the date.
      CTime(month.year, month.month, day.date.day, 12, 0, 0).getLocalTm(fields);
      entry->second = utf16ToUtf8(formatDatePicture(datePicture_, fields, options_.dateLocale));
    }
    return entry->second;
  }

  // The lines of one record up to its amount, then the rest after the caller's lines.
  void recordStart(const std::string& date, const CTransaction& t, std::u16string_view amount) {
    *sink_ += 'D';
    *sink_ += date;
    *sink_ += '\n';
    line(t.isChecked ? u"CX" : u"C*");
    field(u'T', amount);
  }
  void recordEnd(const CTransaction& t, std::u16string_view category) {
    field(u'P', std::u16string(t.name));
    const std::u16string notes = qifNotesText(std::u16string(t.description));
    if (!notes.empty()) field(u'M', notes);
    if (!category.empty()) field(u'L', category);
    line(u"^");
  }

  void writeTransactions() {
    const ExportBlocks blocks(options_, plan_);
    std::string received;  // one account: the transfers it receives, written last
    for (const CAccount& block : *plan_.accounts) {
      if (blocks.allAccounts() || block.name == options_.accountName) {
        line(u"!Account");
        accountRecord(block);
        line(blockHeader(block.type));
      }
      // The chosen account is matched by address, not by name, so no more than one block gets rows
      // here.
      if (!blocks.allAccounts() && &block != blocks.chosen()) continue;
      for (const BlockRow& row : blocks.rowsOf(block)) {
        // With all accounts, received rows stay where they fall in their block; with one account,
        // they are held back and follow its own rows.
        if (row.received) writeReceived(*row.month, *row.day, *row.transaction, block, blocks.allAccounts() ? out_ : received);
        else writeOwn(*row.month, *row.day, *row.transaction, blocks);
      }
    }
    out_ += received;
  }

  void writeOwn(const CMonth& month, const CDay& day, const CTransaction& t, const ExportBlocks& blocks) {
    if (t.isTransfer()) {
      const CAccount* target = blocks.accountById(t.targetAccountId);
      // A transfer whose target account is not found is left out whole, before any line of it is
      // written.
      if (target == nullptr) return;
      recordStart(dateText(month, day), t, u"-" + amountText(t.getAmount()));
      line(u"NTXFR");
      recordEnd(t, u"[" + target->name + u"]");
      return;
    }
    // Without a category the type decides the sign, and no category line is written.
    const bool expense = t.category != nullptr ? t.category->getType() == 1 : t.isExpense();
    recordStart(dateText(month, day), t, (expense ? u"-" : u"") + amountText(t.getAmount()));
    recordEnd(t, t.category != nullptr ? CUtilFuncs::categoryDisplayName(t.category) : std::u16string());
  }

  void writeReceived(const CMonth& month, const CDay& day, const CTransaction& t, const CAccount& block,
                     std::string& target) {
    // The amount is converted from the sending account's currency to the receiving one's, using
    // the transaction's own date. It gets no minus sign, unlike the sending side in writeOwn.
    const double converted = plan_.project->convertAmount(t.getAmount(), t.accountCurrencyId(), block.currencyId(),
                                                          month.year, month.month, day.date.day);
    sink_ = &target;
    recordStart(dateText(month, day), t, amountText(converted));
    recordEnd(t, u"[" + (t.account != nullptr ? t.account->name : std::u16string()) + u"]");
    // Without this, the lines of later records would go on landing in the caller's target.
    sink_ = &out_;
  }

  const QifOptions& options_;
  QifPlan plan_;
  NUMBERFMTW format_;
  std::u16string datePicture_;
  std::unordered_map<const CDay*, std::string> dates_;
  std::string out_;
  std::string* sink_ = &out_;
};

}  // namespace

std::u16string qifNotesText(std::u16string_view notes) {
  std::u16string text;
  text.reserve(notes.size());
  for (const char16_t unit : notes) {
    if (unit == u'\r') continue;
    // A raw line feed would end the "M" line early. "Total: 5" first gets two blanks between its
    // parts and is then shortened to one; the cut to 64 units comes last, so blanks already
    // removed take no room.
    text += unit == u'\n' || unit == u':' ? u' ' : unit;
  }
  for (int pass = 0; pass < 2; ++pass) replaceEvery(text, u"  ", u" ");
  return std::u16string(leadingUnits(text, kNotesLength));
}

std::string qifFileText(const QifOptions& options, const QifPlan& plan) { return Writer(options, plan).run(); }

void writeQifFile(const QifOptions& options, const QifPlan& plan) {
  // The text is complete before the file is opened, so an exception while building it leaves the
  // file at options.path untouched.
  const std::string text = qifFileText(options, plan);
  CKyTextFile file;
  if (!file.open(options.path, CKyTextFile::modeCreate | CKyTextFile::modeWrite)) throw FileError(std::strerror(errno));
  file.writeText(text);
  file.close();
}

}  // namespace fintrel
