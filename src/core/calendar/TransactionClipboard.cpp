/*
 * Turns transactions into clipboard text and back. Copying goes through CDay::clipboardText, for a
 * single transaction too. Pasting runs through a chain that stops at the first failure: size
 * limit, first unit, unscrambling, JSON parsing, the count and the array; then each entry is
 * checked on its own by transactionFromEntry. readClipboardPaste joins this to the clipboard port
 * and asks through confirmMany, a role that askToPasteMany can fill.
 */
#include "core/calendar/TransactionClipboard.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/AnsiText.h"
#include "core/services/CLanguage.h"
#include "core/services/CTextScrambler.h"
#include "core/services/IUiServices.h"
#include "core/services/JsonFileText.h"
#include "core/services/ProgramMessages.h"
#include "core/services/ScramblerKeys.h"
#include "core/services/TextFormat.h"
#include "core/database/CellLimits.h"

namespace fintrel {

namespace {

constexpr int kTextCaption = 177;  // the program's name

// A member that is absent takes its default; one of the wrong kind rejects the entry.
template <typename T, typename Out>
bool readOptional(const std::optional<T>& value, const Json::Value& entry, const char* key, Out& out) {
  // An empty value can mean an absent member or one that could not be read; isMember tells the two
  // apart. For an absent member, out keeps the default the caller set.
  if (value) {
    out = *value;
    return true;
  }
  return !entry.isMember(key);
}

// A finite number that also fits a float when asked.
std::optional<double> finiteNumber(const Json::Value& entry, const char* key, bool asFloat) {
  if (!entry.isMember(key)) return std::nullopt;
  const Json::Value& value = entry[key];
  // Booleans are ruled out by name so that true cannot pass as the number 1.
  if (!value.isNumeric() || value.isBool()) return std::nullopt;
  const double number = value.asDouble();
  if (!std::isfinite(number)) return std::nullopt;
  // The rate is narrowed to float later, and converting a double beyond float's range is undefined
  // behaviour.
  if (asFloat && std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return number;
}

std::optional<CTransaction> transactionFromEntry(const Json::Value& entry, std::list<CAccount>& accounts,
                                                 std::list<CCategory>& categories) {
  if (!entry.isObject()) return std::nullopt;
  const std::optional<int32_t> type = jsonInt(entry, "type");
  const std::optional<int32_t> accountId = jsonInt(entry, "accountId");
  const std::optional<double> amount = finiteNumber(entry, "amount", false);
  // Type, origin account and amount have no default, so an entry without one of them is dropped.
  // The range check also makes the later cast to int8_t lossless.
  if (!type || *type < 0 || *type > 2 || !accountId || !amount) return std::nullopt;
  CAccount* account = CDay::findAccountInList(*accountId, accounts);
  if (account == nullptr) return std::nullopt;

  CTransaction t;
  t.type = static_cast<int8_t>(*type);
  // The transaction keeps this pointer, so the account must outlive it.
  t.account = account;
  t.accountId = account->id;
  t.setAmount(*amount);
  // Defaults for members the entry lacks: no target, no category, 09:00:00, not checked and a rate
  // of 0.
  int32_t targetId = -1;
  int32_t categoryId = -1;
  int32_t parentId = 0;
  int32_t hour = 9;
  int32_t minute = 0;
  int32_t second = 0;
  bool checked = false;
  double rate = 0.0;
  if (entry.isMember("rate")) {
    const std::optional<double> value = finiteNumber(entry, "rate", true);
    if (!value) return std::nullopt;
    rate = *value;
  }
  // Texts as long as a plan stores them: a shorter bound would drop the entry, and a cut the
  // transaction with it.
  if (!readOptional(jsonEscapedText(entry, "name", kLongestTextCell), entry, "name", t.name) ||
      !readOptional(jsonEscapedText(entry, "description", kLongestTextCell), entry, "description",
                    t.description) ||
      !readOptional(jsonInt(entry, "targetAccountId"), entry, "targetAccountId", targetId) ||
      !readOptional(jsonInt(entry, "categoryId"), entry, "categoryId", categoryId) ||
      !readOptional(jsonInt(entry, "parentId"), entry, "parentId", parentId) ||
      !readOptional(jsonBool(entry, "checked"), entry, "checked", checked) ||
      !readOptional(jsonInt(entry, "timeH"), entry, "timeH", hour) ||
      !readOptional(jsonInt(entry, "timeM"), entry, "timeM", minute) ||
      !readOptional(jsonInt(entry, "timeS"), entry, "timeS", second)) {
    return std::nullopt;
  }
  // An id of -1 means none and is not looked up. When the plan lacks the target, the pointer
  // becomes null and the id on the next line -1, so the two agree.
  t.targetAccount = targetId == -1 ? nullptr : CDay::findAccountInList(targetId, accounts);
  t.targetAccountId = t.targetAccount != nullptr ? t.targetAccount->id : -1;
  t.category = categoryId == -1 ? nullptr : CUtilFuncs::findCategoryById(categoryId, categories);
  t.parentId = parentId;
  t.isChecked = checked;
  t.rate = static_cast<float>(rate);
  // Times out of range are pulled to the nearest valid value instead of dropping the entry:
  // 25:61:00 becomes 23:59:00.
  t.setStartTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59));
  t.id = 0;
  return t;
}

}  // namespace

std::u16string transactionClipboardText(const CTransaction& transaction) {
  // A temporary day around the transaction gives it the same format as a whole day, so one reader
  // serves both.
  CDay day;
  day.transactions.push_back(transaction);
  return day.clipboardText();
}

bool copyDayToClipboard(IClipboardPort& clipboard, const CDay& day) {
  return clipboard.putTransactionsText(day.clipboardText());
}

bool copyTransactionToClipboard(IClipboardPort& clipboard, const CTransaction& transaction) {
  return clipboard.putTransactionsText(transactionClipboardText(transaction));
}

std::vector<CTransaction> transactionsFromClipboardText(std::u16string_view text, std::list<CAccount>& accounts,
                                                        std::list<CCategory>& categories) {
  std::vector<CTransaction> result;
  // The length is checked before any unscrambling, so an oversized text costs no work.
  if (text.empty() || text.size() > kMaxClipboardTextUnits) return result;
  const std::u16string key = clipboardScramblerKey();
  // Our JSON text begins with its object: a text whose first unit does not unscramble to "{" is
  // someone else's, and is not decoded further.
  if (CTextScrambler::unscrambleText(text.substr(0, 1), key) != u"{") return result;
  const std::u16string json = CTextScrambler::unscrambleText(text, key);
  const std::optional<Json::Value> root = parseJsonText(toAnsiText(json));
  if (!root || !root->isObject()) return result;
  const std::optional<int32_t> count = jsonInt(*root, "count");
  if (!count || *count <= 0) return result;
  static constexpr std::string_view kList = "transactions";
  const Json::Value* list = root->find(kList.data(), kList.data() + kList.size());
  if (list == nullptr || !list->isArray()) return result;
  // The count is known to be positive here, so the cast to unsigned cannot wrap. A count of 5 over
  // 3 entries reads 3, and a count of 2 reads only the first 2.
  const Json::ArrayIndex n = std::min(static_cast<Json::ArrayIndex>(*count), list->size());
  result.reserve(n);
  for (Json::ArrayIndex i = 0; i < n; ++i) {
    std::optional<CTransaction> t = transactionFromEntry((*list)[i], accounts, categories);
    // A rejected entry is left out without ending the loop, so the result may be shorter than n.
    if (t) result.push_back(std::move(*t));
  }
  return result;
}

ClipboardPaste readClipboardPaste(IClipboardPort& clipboard, std::list<CAccount>& accounts,
                                  std::list<CCategory>& categories,
                                  const std::function<bool(std::size_t count)>& confirmMany) {
  ClipboardPaste paste;
  const std::optional<std::u16string> text = clipboard.transactionsText();
  // clipboardRead stays false here, which lets the caller tell a clipboard without text from a
  // text that gave no transactions.
  if (!text) return paste;
  paste.clipboardRead = true;
  paste.transactions = transactionsFromClipboardText(*text, accounts, categories);
  // The number that counts is that of the accepted transactions, not the text's own "count".
  // Exactly 10000 go through without a question. After a No the list is empty but clipboardRead
  // stays true. confirmMany must hold a function, since calling an empty std::function throws.
  if (paste.transactions.size() > kPasteWithoutAsking && !confirmMany(paste.transactions.size()))
    paste.transactions.clear();
  return paste;
}

bool askToPasteMany(std::size_t count, const CLanguage& language, IUiServices& ui) {
  const std::u16string question = formatText(language.currentMessage(ProgramMessage::PasteManyTransactions),
                                             static_cast<unsigned long long>(count));
  // Any answer other than Yes counts as a refusal.
  return ui.showMessage(question, language.currentTexts(kTextCaption), MessageIcon::Question, MessageButtons::YesNo) ==
         MessageAnswer::Yes;
}

}  // namespace fintrel
