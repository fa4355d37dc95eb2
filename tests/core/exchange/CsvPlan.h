#pragma once
// The plan of the CSV tests.

#include "ExchangePlan.h"
#include "core/exchange/CsvWriter.h"

namespace fintrel::test {

// Salary with one budget value and the sub-category Bonus, Food with twelve; Main without a
// number, Savings in dollars with number, bank and notes; an approved bonus whose notes hold a
// colon, a tab, quotes and a line break, a lunch whose title holds a comma, a transfer of 500 EUR
// into the dollar account (250 USD) and one of 100 EUR (50 USD) that carries a category.
class CsvPlan : public ExchangePlan {
 public:
  CsvPlan() {
    std::u16string undo, redo;
    CCategory& salary = addCategory(u"Salary", 0);
    manager.setCategoryBudgets(&salary, 1, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, undo, redo);
    CCategory& bonus = addCategory(u"Salary:Bonus", 0);
    CCategory& food = addCategory(u"Food", 1);
    manager.setCategoryBudgets(&food, 2, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 1200}, undo, redo);
    CAccount& main = addAccount(u"Main", 1);
    manager.createAccount(u"Savings", u"12-34", 5, u"USD", u"First \"Bank\"", u"Rainy\nday", accounts,
                          project.currencies, project, undo, redo, true);
    CAccount& savings = accounts.back();
    filter.push_back({&savings, true});
    add(1, 5, u"Bonus", 0, main, &bonus, 1234.5, true, u"Payout:\tyear \"end\"\r\nbonus");
    add(1, 7, u"Lunch, team", 1, main, &food, 12.5);
    add(2, 10, u"To savings", 2, main, nullptr, 500.0, false, u"", &savings);
    add(3, 1, u"Pocket money", 2, main, &food, 100.0, false, u"", &savings);
  }

  std::string csv(const QifOptions& options) { return fintrel::csvFileText(options, qifPlan(), language); }
};

}  // namespace fintrel::test
