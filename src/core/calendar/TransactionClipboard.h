#pragma once
// Copy, cut and paste of transactions through the clipboard, shared by the calendar and the
// day's transactions dialog. The clipboard text is the scrambled JSON form of CDay::clipboardText.
//
// A pasted text comes from outside: only entries whose members have the right types are taken,
// never more than the array really holds, with a type of 0 to 2, a finite amount and rate, the
// time of day clamped and an origin account the plan has; any other entry is skipped. A text
// that is not ours gives no transactions.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/IClipboardPort.h"
#include "core/model/CJournalPair.h"
#include "core/model/CTransaction.h"

class CAccount;
class CCategory;
class CDay;
class CManager;
class CMonth;

namespace fintrel {

// The clipboard text of one transaction ("count" 1).
std::u16string transactionClipboardText(const CTransaction& transaction);
// Puts all of the day's transactions (a day without any gives "count" 0) or one transaction on
// the clipboard; false when the clipboard could not be opened.
bool copyDayToClipboard(IClipboardPort& clipboard, const CDay& day);
bool copyTransactionToClipboard(IClipboardPort& clipboard, const CTransaction& transaction);

// The new transactions a clipboard text stands for, in its order, with id 0, their accounts and
// categories looked up in the plan's lists (a target account or category the plan lacks gives
// none). Empty for a text that is not ours.
std::vector<CTransaction> transactionsFromClipboardText(std::u16string_view text, std::list<CAccount>& accounts,
                                                        std::list<CCategory>& categories);

struct PasteResult {
  bool clipboardRead = false;  // the clipboard held a text
  int added = 0;               // transactions added to the day
};

// Adds the clipboard's transactions to the day with new ids (seconds 0), each write recorded in
// step, which the caller keeps as one undo step. Runs inside the caller's user action.
PasteResult pasteTransactions(IClipboardPort& clipboard, CManager& manager, CDay& day, std::list<CMonth>& months,
                              std::list<CAccount>& accounts, std::list<CCategory>& categories, CJournalPair& step);

}  // namespace fintrel
