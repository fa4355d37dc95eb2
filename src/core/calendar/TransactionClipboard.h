#pragma once
// Copy, cut and paste of transactions through the clipboard, shared by the calendar and the
// day's transactions dialog. The clipboard text is the scrambled JSON form of CDay::clipboardText.
//
// A pasted text comes from outside: only entries whose members have the right types are taken,
// never more than the array really holds, with a type of 0 to 2, a finite amount and rate, the
// time of day clamped and an origin account the plan has; any other entry is skipped. A text
// that is not ours gives no transactions.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/IClipboardPort.h"
#include "core/model/CTransaction.h"

class CAccount;
class CCategory;
class CDay;
class CLanguage;

namespace fintrel {

class IUiServices;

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

// The most text the program takes as its own: 16 MB of UTF-16. A day of 10,000 transactions
// takes about half of it. Larger text is not ours and is not even decoded.
inline constexpr std::size_t kMaxClipboardTextUnits = 8u * 1024 * 1024;
// A paste of more transactions than this asks the user first.
inline constexpr std::size_t kPasteWithoutAsking = 10000;

// What a paste would add.
struct ClipboardPaste {
  bool clipboardRead = false;              // the clipboard held a text
  std::vector<CTransaction> transactions;  // none when it is not ours or the user said No
};

// Reads the clipboard's transactions for a paste. When they are more than kPasteWithoutAsking,
// confirmMany (given their count) decides whether they are pasted at all. Called before the
// paste's user action begins, so that no question waits inside it.
ClipboardPaste readClipboardPaste(IClipboardPort& clipboard, std::list<CAccount>& accounts,
                                  std::list<CCategory>& categories,
                                  const std::function<bool(std::size_t count)>& confirmMany);

// The yes/no question before a paste of count transactions, in the current language.
bool askToPasteMany(std::size_t count, const CLanguage& language, IUiServices& ui);

}  // namespace fintrel
