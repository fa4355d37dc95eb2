// The transactions report: one row per transaction of the period that passes the report's
// account and category filters (two rows per transfer), with the income and expense totals.
#include <string>
#include <utility>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/CategoryReportParts.h"
#include "core/reports/IncludedAccounts.h"
#include "core/reports/IncludedCategories.h"
#include "core/reports/ReportAmounts.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportText.h"
#include "core/reports/RichTextDocument.h"
#include "core/reports/TemplateBlock.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/trs-default.rtf";
constexpr std::u16string_view kStartTag = u"<StartTransactions>";
constexpr std::u16string_view kEndTag = u"<EndTransactions>";
constexpr std::u16string_view kCheckTag = u"<StateOk>";
constexpr int kCheckMarkPicture = 209;
constexpr std::size_t kLongestTypeText = 7;

// The row template cut at its tags once, so that each row is appended piece by piece.
class RowTemplate {
 public:
  enum Tag { State, ShortDate, Name, Type, Account, Category, Amount, TagCount };

  // The literal pieces are written through escape once here; values go through it row by row.
  template <typename Escape>
  RowTemplate(std::u16string_view text, const Escape& escape) {
    static constexpr std::u16string_view kTags[TagCount] = {u"<TrsState>",   u"<TrsShortDate>", u"<TrsName>",
                                                            u"<TrsType>",    u"<TrsAccount>",   u"<TrsCategory>",
                                                            u"<TrsAmountBaseCurrency>"};
    std::size_t done = 0;
    for (;;) {
      std::size_t nearest = std::u16string_view::npos;
      int tag = -1;
      for (int t = 0; t < TagCount; ++t) {
        const std::size_t found = text.find(kTags[t], done);
        if (found < nearest) nearest = found, tag = t;
      }
      if (tag < 0) break;
      pieces_.push_back({std::u16string(text.substr(done, nearest - done)), tag});
      done = nearest + kTags[tag].size();
    }
    pieces_.push_back({std::u16string(text.substr(done)), -1});
    for (Piece& piece : pieces_) {
      length_ += piece.literal.size();
      piece.literal = escape(piece.literal);
    }
  }

  bool empty() const { return length_ == 0 && pieces_.size() == 1; }
  std::size_t literalLength() const { return length_; }

  // appendValue(out, value) writes a value as the literal pieces were written.
  template <typename AppendValue>
  void append(std::u16string& out, const std::u16string_view (&values)[TagCount],
              const AppendValue& appendValue) const {
    for (const Piece& piece : pieces_) {
      out += piece.literal;
      if (piece.tag >= 0) appendValue(out, values[piece.tag]);
    }
  }

 private:
  struct Piece {
    std::u16string literal;
    int tag;  // -1 after the last tag
  };
  std::vector<Piece> pieces_;
  std::size_t length_ = 0;
};

std::u16string categoryText(const CCategory* category) {
  if (category == nullptr) return u"-";
  if (category->parent == nullptr) return fintrel::projectText(category->name);
  return fintrel::projectText(category->parent->name + u"::" + category->name);
}

}  // namespace

std::u16string CReportBuilder::buildTransactionReport() {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  recalculatePeriod();
  rtf = replaceTextPlaceholders(std::move(rtf));

  fintrel::TemplateBlock cut = fintrel::splitTemplateBlock(rtf, kStartTag, kEndTag);
  std::u16string& head = cut.head;
  const std::u16string& rowText = cut.block;
  std::u16string& tail = cut.tail;
  // The rows are written once, with the language's escapes, into the report's own buffer: the
  // whole plan's report is tens of megabytes.
  const RowTemplate row(rowText, [this](std::u16string_view literal) { return rtfLanguageHeader(literal); });
  const auto appendValue = [this](std::u16string& out, std::u16string_view value) {
    appendLanguageHeader(out, value);
  };

  const fintrel::IncludedAccounts includedAccounts(accountFilter);
  auto included = [&](int accountId) { return includedAccounts.contains(accountId); };
  fintrel::IncludedCategories includedCategories(*this);
  auto categoryPasses = [&](int categoryId) { return includedCategories.contains(categoryId); };

  const int baseId = project != nullptr ? project->getBaseCurrencyId() : -1;
  const std::u16string baseSymbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  auto amountText = [&](double amount) { return fintrel::reportAmount(utilFuncs, amount, baseSymbol); };
  std::u16string typeTexts[3];
  for (int kind = 0; kind < 3; ++kind) {
    std::u16string typeText = text(kind == 0 ? 57 : kind == 1 ? 59 : 61);
    if (typeText.size() > kLongestTypeText)
      typeText = std::u16string(fintrel::leadingUnits(typeText, kLongestTypeText)) + u"\u2026";
    typeTexts[kind] = typeText;
  }

  // The days of the period, and room for as many rows as they can give (two per transfer); values
  // longer than the allowance only make the buffer grow.
  constexpr std::size_t kValueAllowance = 160;
  std::vector<std::pair<CMonth*, CDay*>> days;
  std::size_t rowBound = 0;
  if (months != nullptr && !row.empty()) {
    for (CMonth& month : *months) {
      for (CDay& day : month.days) {
        if (day.transactions.empty() || !fintrel::dayInPeriod(month, day, periodStart, periodFinish)) continue;
        days.emplace_back(&month, &day);
        for (const CTransaction& transaction : day.transactions) rowBound += transaction.isTransfer() ? 2 : 1;
      }
    }
  }
  std::u16string rows;
  rows.reserve(head.size() + tail.size() + 2048 + rowBound * (row.literalLength() + kValueAllowance));

  double incomeSum = 0.0;
  double expenseSum = 0.0;
  for (auto [monthOf, dayOf] : days) {
    CMonth& month = *monthOf;
    CDay& day = *dayOf;
    std::u16string date;
    for (CTransaction& transaction : day.transactions) {
      if (!categoryPasses(transaction.categoryId())) continue;
      const bool transfer = transaction.isTransfer();
      if (transfer ? !(included(transaction.accountId) || included(transaction.targetAccountId))
                   : !included(transaction.accountId))
        continue;
      if (date.empty() && utilFuncs != nullptr)
        date = utilFuncs->numericDateText(month.month, day.date.day, month.year);

      const int fromId = transaction.account != nullptr && project != nullptr
                             ? transaction.account->currencyIdOrBase(*project)
                             : baseId;
      const double amount = project != nullptr ? project->convertAmount(transaction.getAmount(), fromId, baseId,
                                                                         month.year, month.month, day.date.day)
                                               : transaction.getAmount();
      const std::u16string name = fintrel::projectText(transaction.name.str());
      const std::u16string category = categoryText(transaction.category);
      const std::u16string& type = transaction.isExpense()  ? typeTexts[1]
                                   : transaction.isIncome() ? typeTexts[0]
                                   : transfer               ? typeTexts[2]
                                                            : typeTexts[0];
      const std::u16string account =
          transaction.account != nullptr ? fintrel::projectText(transaction.account->name) : u"-";
      std::u16string_view values[RowTemplate::TagCount] = {
          transaction.isChecked ? kCheckTag : std::u16string_view(), date, name, type, account, category, {}};
      if (!transfer) {
        const double signedAmount = transaction.type == 1 ? -amount : amount;
        if (transaction.type == 0) incomeSum += amount;
        if (transaction.type == 1) expenseSum += amount;
        const std::u16string shown = amountText(signedAmount);
        values[RowTemplate::Amount] = shown;
        row.append(rows, values, appendValue);
        continue;
      }
      const std::u16string outgoing = amountText(-amount);
      values[RowTemplate::Amount] = outgoing;
      row.append(rows, values, appendValue);
      CAccount* target =
          accounts != nullptr ? CUtilFuncs::findAccountById(transaction.targetAccountId, *accounts) : nullptr;
      const std::u16string targetName = target != nullptr ? fintrel::projectText(target->name) : u"-";
      const std::u16string incoming = amountText(amount);
      values[RowTemplate::Account] = targetName;
      values[RowTemplate::Amount] = incoming;
      row.append(rows, values, appendValue);
    }
  }

  // The totals go wherever they stand. Project texts cannot hold a tag, so the rows hold one only
  // when the row template does: the rows, millions of units long, are searched only then.
  const std::pair<std::u16string_view, std::u16string> totals[] = {
      {u"<TotalIncome>", amountText(incomeSum)},
      {u"<TotalExpense>", amountText(expenseSum)},
      {u"<GrandTotal>", amountText(incomeSum - expenseSum)}};
  for (const auto& [tag, value] : totals) {
    fintrel::replaceEvery(head, tag, value);
    if (rowText.find(tag) != std::u16string::npos) fintrel::replaceEvery(rows, tag, rtfLanguageHeader(value));
    fintrel::replaceEvery(tail, tag, value);
  }
  // The head goes in front of the rows within their buffer, which has room for it and the tail.
  std::u16string finished = std::move(rows);
  finished.insert(0, rtfLanguageHeader(head));
  appendLanguageHeader(finished, tail);

  showInPreview(finished, kTemplate);
  if (richEdit != nullptr) {
    if (const std::optional<fintrel::RichTextPicture> check = resourcePicture(kCheckMarkPicture))
      replaceEveryTagWithBitmap(kCheckTag, *check);
  }
  return finished;
}
