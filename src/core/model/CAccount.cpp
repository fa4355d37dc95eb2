/*
 * Manages an account's lifetime, its currency lookups and its journal record. A new account owns a
 * one-cell history; a copied one has none until resetBalanceHistory gives it one, and
 * releaseBalanceHistory drops it, so balanceHistory can be null. The currency record is pointed
 * to, not owned, so copies share it.
 */
#include "core/model/CAccount.h"

#include <ctime>

#include "core/model/CProject.h"
#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CTime.h"

CAccount::CAccount() : balanceHistory(std::make_unique<CBalanceHistory>()) {
  const CTime now = CTime::getCurrentTime();
  balanceHistory->setPeriod(now, now);
}

CAccount::~CAccount() = default;

CAccount::CAccount(const CAccount& other)
    : id(other.id),
      name(other.name),
      description(other.description),
      number(other.number),
      bankName(other.bankName),
      type(other.type),
      currency(other.currency),
      currencyCode(other.currencyCode),
      startAmount(other.startAmount),
      balance(other.balance),
      isIncluded(other.isIncluded),
      transactionCount(other.transactionCount) {}

CAccount& CAccount::operator=(const CAccount& other) {
  if (this == &other) return *this;
  // The history belongs to this account and stays.
  id = other.id;
  name = other.name;
  description = other.description;
  number = other.number;
  bankName = other.bankName;
  type = other.type;
  currency = other.currency;
  currencyCode = other.currencyCode;
  startAmount = other.startAmount;
  balance = other.balance;
  isIncluded = other.isIncluded;
  transactionCount = other.transactionCount;
  return *this;
}

int CAccount::currencyId() const { return currency != nullptr ? currency->code : -1; }

int CAccount::currencyIdOrBase(const CProject& project) const {
  return currency != nullptr ? currency->code : project.getBaseCurrencyId();
}

std::u16string CAccount::journalText() const {
  // The id opens the record, "::" separates the fields and ";" ends it. Free texts pass through
  // escapeJournalField, numbers do not.
  std::u16string text = fintrel::integerText16(id);
  text += u"::" + escapeJournalField(name);
  text += u"::" + escapeJournalField(description);
  text += u"::" + escapeJournalField(number);
  text += u"::" + escapeJournalField(bankName);
  text += u"::" + fintrel::integerText16(type);
  text += u"::" + escapeJournalField(currency != nullptr ? currency->codeStr : std::u16string(u"USD"));
  text += u";";
  return fintrel::markEmptyJournalFields(std::move(text));
}

void CAccount::releaseBalanceHistory() { balanceHistory.reset(); }

void CAccount::resetBalanceHistory(const CTime& start, const CTime& finish) {
  // If either date can't be read as local time, the account still gets a history, but one with no
  // cells, so lookups in it give 0.
  auto history = std::make_unique<CBalanceHistory>();
  std::tm first{};
  std::tm last{};
  // Cell 0 is always the 1st of the period's first month.
  if (start.getLocalTm(first) && finish.getLocalTm(last)) {
    // tm_year counts from 1900 and tm_mon from 0. A period from 15 March to 20 April of one year
    // starts on 1 March and has 32 + 19 + 1 = 52 cells.
    history->setPeriodDates(first.tm_year + 1900, first.tm_mon + 1, 1, last.tm_year + 1900, last.tm_mon + 1,
                            last.tm_mday);
  }
  balanceHistory = std::move(history);
}
