#pragma once
// A plan in one currency whose names hold what the dialogs allow and exchange files must carry:
// brackets in an account name, commas and double quotes, and names in five scripts (Latin with
// diacritics, Greek, Cyrillic, Han, Arabic) and a currency sign; incomes and expenses with and
// without a category, approved and not, and transfers between its accounts.

#include <string>
#include <vector>

#include "ExchangePlan.h"

namespace fintrel::test {

class RoundTripPlan : public ExchangePlan {
 public:
  RoundTripPlan() {
    CCategory& salary = addCategory(u"Salary", 0);
    CCategory& food = addCategory(u"Food, drinks", 1);
    addCategory(u"Gifts \"big\"", 1);
    CCategory& toys = addCategory(u"Gifts \"big\":\u03A0\u03B1\u03B9\u03C7\u03BD\u03AF\u03B4\u03B9\u03B1", 1);
    CAccount& main = addAccount(u"Main", 1);
    CAccount& cash = addAccount(u"Cash [old]", 2);
    CAccount& savings = addAccount(u"Savings, \"blue\"", 5);
    CAccount& lodz = addAccount(u"\u0141\u00F3d\u017A konto", 1);
    CAccount& greek = addAccount(u"\u03A4\u03B1\u03BC\u03B5\u03AF\u03BF", 2);
    CAccount& cyrillic = addAccount(u"\u041A\u0430\u0441\u0441\u0430", 2);
    CAccount& han = addAccount(u"\u73FE\u91D1", 2);
    CAccount& arabic = addAccount(u"\u0635\u0646\u062F\u0648\u0642", 2);
    add(1, 5, u"Pay", 0, main, &salary, 1000.0, true);
    add(1, 7, u"Dinner, \"the\" [best]", 1, cash, &food, 12.5);
    add(1, 8, u"Fee", 1, main, nullptr, 3.0);
    add(1, 9, u"Tip \u20AD", 0, cyrillic, nullptr, 7.0);
    add(2, 1, u"To cash", 2, main, nullptr, 200.0, false, u"", &cash);
    add(2, 2, u"Back home", 2, savings, nullptr, 50.0, true, u"", &main);
    add(2, 3, u"\u041F\u043E\u0434\u0430\u0440\u043E\u043A", 1, han, &toys, 20.0);
    add(2, 4, u"\u0646\u0642\u0644", 2, greek, nullptr, 5.0, false, u"", &arabic);
    add(2, 5, u"\u0141\u00F3d\u017A", 0, lodz, &salary, 1.0);
  }
};

// Every transaction as "date|name|type|account|target|category|amount|approved", sorted; an income
// or expense without category shows as noCategory[type] (the startup categories a QIF file gives).
inline std::vector<std::string> bookingRows(ExchangePlan& plan, const std::string noCategory[2]) {
  std::vector<std::string> rows;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions) {
        std::string category = utf16ToUtf8(t.categoryDisplayText());
        if (t.category == nullptr && t.type != 2) category = noCategory[t.type];
        rows.push_back(std::to_string(month.month) + "/" + std::to_string(day.date.day) + "|" +
                       utf16ToUtf8(std::u16string(t.name)) + "|" + std::to_string(t.type) + "|" +
                       (t.account ? utf16ToUtf8(t.account->name) : "-") + "|" +
                       (t.targetAccount ? utf16ToUtf8(t.targetAccount->name) : "-") + "|" + category + "|" +
                       utf16ToUtf8(fixedText16(t.amount, 2)) + "|" + (t.isChecked ? "X" : "*"));
      }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace fintrel::test
