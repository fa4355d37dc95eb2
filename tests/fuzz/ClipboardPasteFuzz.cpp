// Arbitrary text pasted as transactions: whatever comes back must be a transaction the plan can
// hold (a known origin account, type 0..2, finite amount and rate, a valid time of day), never
// more than the text's array holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/TransactionClipboard.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/services/AnsiText.h"
#include "core/services/CTextScrambler.h"
#include "core/services/ScramblerKeys.h"

namespace {

struct Plan {
  Plan() {
    for (int id : {1, 2, 5}) accounts.emplace_back().id = id;
    CCategory& top = categories.emplace_back();
    top.id = 3;
    CCategory& child = top.children.emplace_back();
    child.id = 4;
    child.parent = &top;
  }
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
};

void check(const std::vector<CTransaction>& pasted, Plan& plan, size_t textUnits) {
  // Every entry takes more than one character of JSON.
  if (pasted.size() > textUnits) std::abort();
  for (const CTransaction& t : pasted) {
    bool known = false;
    for (const CAccount& a : plan.accounts) known = known || (&a == t.account && a.id == t.accountId);
    if (!known || t.id != 0 || t.type < 0 || t.type > 2) std::abort();
    if (!std::isfinite(t.amount) || t.amount < 0 || !std::isfinite(t.rate)) std::abort();
    if (t.startHour < 0 || t.startHour > 23 || t.startMinute < 0 || t.startMinute > 59 || t.startSecond < 0 ||
        t.startSecond > 59) {
      std::abort();
    }
    if ((t.targetAccount == nullptr) != (t.targetAccountId == -1)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Plan plan;
  // The bytes as UTF-16 units, as another program's clipboard text could be.
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  check(fintrel::transactionsFromClipboardText(units, plan.accounts, plan.categories), plan, units.size());

  // The bytes as the JSON inside a text our copy would have scrambled.
  const std::u16string json = fromAnsiText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::u16string text = CTextScrambler::scrambleText(json, fintrel::clipboardScramblerKey());
  check(fintrel::transactionsFromClipboardText(text, plan.accounts, plan.categories), plan, text.size());
  return 0;
}
