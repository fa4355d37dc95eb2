/*
 * Translates between two-letter record codes and operation numbers, and splits a raw journal
 * record into its operation and its unescaped fields. Both lookups scan the same table, so the two
 * directions cannot drift apart. Parsing resolves the code first and reads the payload only for a
 * known one.
 */
#include "core/model/CJournalEntry.h"

#include <array>

#include "core/model/JournalField.h"
#include "core/services/TextPieces.h"

namespace fintrel {
namespace {

struct CodeAndOp {
  std::u16string_view code;
  std::int32_t op;
};

// Each code and each number occurs once, so the first match in either direction is the only one.
// The count must equal the number of rows: a larger count would add empty codes with operation 0.
constexpr std::array<CodeAndOp, 34> kRecordCodes{{
    {u"ct", kJournalCreateTransaction},
    {u"dt", kJournalDeleteTransaction},
    {u"ss", kJournalSetTransactionChecked},
    {u"sn", kJournalSetTransactionName},
    {u"si", kJournalSetTransactionTime},
    {u"sa", kJournalSetTransactionAccount},
    {u"st", kJournalSetTransactionTarget},
    {u"sc", kJournalSetTransactionCategory},
    {u"sv", kJournalSetTransactionAmount},
    {u"sy", kJournalSetTransactionType},
    {u"so", kJournalSetTransactionDescription},
    {u"sp", kJournalSetProjectPeriod},
    {u"ca", kJournalCreateAccount},
    {u"da", kJournalDeleteAccount},
    {u"ea", kJournalEditAccount},
    {u"sr", kJournalSetAccountCurrency},
    {u"cc", kJournalCreateCategory},
    {u"dc", kJournalDeleteCategory},
    {u"ac", kJournalAddCurrency},
    {u"du", kJournalRemoveCurrency},
    {u"ec", kJournalSetCurrencySymbol},
    {u"bc", kJournalSetBaseCurrency},
    {u"cr", kJournalCreateReport},
    {u"dr", kJournalDeleteReport},
    {u"sm", kJournalRenameCategory},
    {u"se", kJournalSetCategoryTypeAndParent},
    {u"sd", kJournalMoveCategory},
    {u"sl", kJournalSetCategoryBudget},
    {u"sg", kJournalSetBudgetError},
    {u"cn", kJournalSetDayNote},
    {u"ch", kJournalCreateShoppingItem},
    {u"dh", kJournalDeleteShoppingItem},
    {u"eh", kJournalEditShoppingItem},
    {u"sh", kJournalSetShoppingItemChecked},
}};

}  // namespace

std::optional<std::int32_t> journalOpForCode(std::u16string_view code) {
  for (const CodeAndOp& entry : kRecordCodes) {
    if (entry.code == code) return entry.op;
  }
  return std::nullopt;
}

std::u16string_view journalCodeForOp(std::int32_t opCode) {
  for (const CodeAndOp& entry : kRecordCodes) {
    if (entry.op == opCode) return entry.code;
  }
  return {};
}

}  // namespace fintrel

bool CJournalEntry::parseJournalRecord(std::u16string_view record) {
  // More than three characters guarantee that substr(3) below has text: "ct 5;" gives the code
  // "ct" and the rest "5;".
  const std::optional<std::int32_t> op =
      record.size() > 3 ? fintrel::journalOpForCode(record.substr(0, 2)) : std::nullopt;
  if (!op) {
    opCode = -1;
    payload.clear();
    args.clear();
    return false;
  }
  opCode = *op;
  std::u16string_view rest = record.substr(3);
  if (!rest.empty() && rest.back() == u';') rest.remove_suffix(1);
  // payload keeps the text still escaped; only args holds unescaped fields.
  payload.assign(rest);
  args.clear();

  // Any run of ":" separates fields; empty pieces are not fields.
  for (const std::u16string& field : fintrel::splitAtRuns(rest, u':')) {
    // Unescaping follows the split, so a colon it brings back stays inside its field.
    args.push_back(fintrel::unescapeJournalField(field));
  }
  return true;
}
