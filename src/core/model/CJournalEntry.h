#pragma once
// One parsed journal record: "cc payload;" where cc names the operation and the payload holds
// escaped fields separated by "::".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

// Operation numbers of the record codes; nothing else is ever produced.
enum JournalOp : std::int32_t {
  kJournalCreateTransaction = 1000,        // "ct"
  kJournalDeleteTransaction = 1001,        // "dt"
  kJournalSetTransactionChecked = 1101,    // "ss"
  kJournalSetTransactionName = 1102,       // "sn"
  kJournalSetTransactionTime = 1103,       // "si"
  kJournalSetTransactionAccount = 1104,    // "sa"
  kJournalSetTransactionTarget = 1105,     // "st"
  kJournalSetTransactionCategory = 1106,   // "sc"
  kJournalSetTransactionAmount = 1108,     // "sv"
  kJournalSetTransactionType = 1109,       // "sy"
  kJournalSetTransactionDescription = 1110,  // "so"
  kJournalSetProjectPeriod = 1200,         // "sp"
  kJournalCreateAccount = 1300,            // "ca"
  kJournalDeleteAccount = 1301,            // "da"
  kJournalEditAccount = 1302,              // "ea"
  kJournalSetAccountCurrency = 1303,       // "sr"
  kJournalCreateCategory = 1400,           // "cc"
  kJournalDeleteCategory = 1401,           // "dc"
  kJournalAddCurrency = 1500,              // "ac"
  kJournalRemoveCurrency = 1501,           // "du"
  kJournalSetCurrencySymbol = 1502,        // "ec"
  kJournalSetBaseCurrency = 1503,          // "bc"
  kJournalCreateReport = 1600,             // "cr"
  kJournalDeleteReport = 1601,             // "dr"
  kJournalRenameCategory = 1700,           // "sm"
  kJournalSetCategoryTypeAndParent = 1701,  // "se"
  kJournalMoveCategory = 1702,             // "sd"
  kJournalSetCategoryBudget = 1703,        // "sl"
  kJournalSetBudgetError = 1800,           // "sg"
  kJournalSetDayNote = 1900,               // "cn"
  kJournalCreateShoppingItem = 2000,       // "ch"
  kJournalDeleteShoppingItem = 2001,       // "dh"
  kJournalEditShoppingItem = 2002,         // "eh"
  kJournalSetShoppingItemChecked = 2003,   // "sh"
};

// The operation number of a two-letter code (exact, case-sensitive); nullopt for an unknown code.
std::optional<std::int32_t> journalOpForCode(std::u16string_view code);
// The two-letter code of an operation number; empty for an unknown number.
std::u16string_view journalCodeForOp(std::int32_t opCode);

}  // namespace fintrel

class CJournalEntry {
 public:
  std::int32_t opCode = -1;
  std::u16string payload;
  std::vector<std::u16string> args;

  // Fills the entry from one record, with or without its final ";". A record of three
  // characters or fewer, or one with an unknown code, leaves a cleared entry (opCode -1)
  // and gives false, so a replay can never repeat the previous operation by mistake.
  bool parseJournalRecord(std::u16string_view record);
};
