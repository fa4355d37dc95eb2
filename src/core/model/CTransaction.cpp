/*
 * Keeps a transaction's values within their rules and writes it out in two forms, a journal
 * payload and a clipboard object. The setters clamp the time and drop the sign of the amount, so
 * direction comes from the type or the category. Both writers ask categoryId() for the category,
 * but they take the account ids from different members.
 */
#include "core/model/CTransaction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <json/value.h>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CProperty.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CCurrencyInfo.h"

// A plan holds up to a million transactions, each in a list node of its own: every eight bytes
// here are 8 MB of the open plan.
static_assert(sizeof(CTransaction) == 144, "CTransaction grew: check the order of its members");

// Clamping comes before the narrowing to int8_t: hour 300 becomes 23, where a bare cast would wrap
// it to 44.
void CTransaction::setStartTime(int hour, int minute, int second) {
  startHour = static_cast<int8_t>(std::clamp(hour, 0, 23));
  startMinute = static_cast<int8_t>(std::clamp(minute, 0, 59));
  startSecond = static_cast<int8_t>(std::clamp(second, 0, 59));
}

// The pointers are exchanged as plain values, so the accounts and categories they refer to are not
// touched.
void CTransaction::swapWith(CTransaction& other) {
  if (this == &other) return;
  std::swap(*this, other);
}

// An amount of -12.5 is stored as 12.5, and the type is not adjusted to match the lost sign.
void CTransaction::setAmount(double value) { amount = std::fabs(value); }

// A transfer skips its category and yields false. Without a category the type decides, so
// kUnknownType is neither income nor expense.
bool CTransaction::isIncome() const {
  if (type != 2 && category != nullptr) return category->isIncome();
  return type == 0;
}

bool CTransaction::isExpense() const {
  if (type != 2 && category != nullptr) return category->isExpense();
  return type == 1;
}

int CTransaction::accountCurrencyId() const {
  return account != nullptr ? account->currencyId() : -1;
}

std::u16string CTransaction::accountCurrencySymbol() const {
  if (account == nullptr || account->currency == nullptr) return {};
  return account->currency->symbol;
}

std::u16string CTransaction::categoryDisplayText() const { return CUtilFuncs::categoryDisplayName(category); }

int CTransaction::categoryId() const { return category != nullptr ? category->id : -1; }

std::u16string CTransaction::journalText(int dayDate) const {
  using fintrel::integerText16;
  // One buffer serves both views, so the name is escaped into its own text before the description
  // is viewed.
  fintrel::CompactText::Buffer buffer;
  std::u16string text;
  text += integerText16(id);
  text += u"::" + escapeJournalField(name.view(buffer));
  text += u"::" + integerText16(type);
  text += u"::" + fintrel::fixedText16(amount, 6);
  text += u"::" + integerText16(account != nullptr ? account->id : -1);
  text += u"::" + integerText16(targetAccount != nullptr ? targetAccount->id : -1);
  text += u"::" + escapeJournalField(description.view(buffer));
  text += isChecked ? u"::y" : u"::n";
  text += u"::" + integerText16(parentId);
  text += u"::" + integerText16(linkId);
  text += u"::" + integerText16(categoryId());
  // The time becomes one number, HHMMSS without leading zeros: 9:05:30 gives 90530 and midnight
  // gives 0.
  text += u"::" + integerText16(static_cast<long long>(startHour) * 10000 + startMinute * 100 + startSecond);
  text += u"::" + integerText16(dayDate);
  text += u"::" + integerText16(property != nullptr ? property->id : -1);
  text += u";";
  return fintrel::markEmptyJournalFields(std::move(text));
}

Json::Value CTransaction::toJson() const {
  Json::Value object(Json::objectValue);
  object["id"] = id;
  // Clipboard strings are "=XX"-escaped, so the JSON text stays ASCII.
  fintrel::CompactText::Buffer buffer;
  encodedJsonString(object["name"], name.view(buffer));
  object["amount"] = amount;
  encodedJsonString(object["description"], description.view(buffer));
  object["type"] = static_cast<int>(type);
  object["parentId"] = parentId;
  // These come from the stored ids, whereas journalText reads the ids through the account
  // pointers. The two outputs agree only while both are kept in step.
  object["accountId"] = accountId;
  object["targetAccountId"] = targetAccountId;
  object["checked"] = isChecked;
  object["categoryId"] = categoryId();
  object["timeH"] = static_cast<int>(startHour);
  object["timeM"] = static_cast<int>(startMinute);
  object["timeS"] = static_cast<int>(startSecond);
  object["rate"] = static_cast<double>(rate);
  // A missing property is 0 here but -1 in the journal.
  object["propertyId"] = property != nullptr ? property->id : 0;
  return object;
}
