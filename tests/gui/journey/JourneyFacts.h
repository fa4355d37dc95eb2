#pragma once
// What the journey's user names and types, shared by its steps, and what one step leaves for the
// steps after it.

#include <filesystem>
#include <string>

#include "core/services/CTime.h"

namespace fintrel::journey {

inline constexpr char16_t kPlanName[] = u"Household";
inline constexpr char kPassword[] = "open sesame";
inline constexpr char16_t kPasswordHint[] = u"the cave";
inline constexpr int kPlanMonths = 24;

// A second currency besides the plan's base one, its rate taken from a rate server on the loopback
// address.
inline constexpr char16_t kSecondCurrency[] = u"EUR";

// A checking account in the base currency, a savings account in the second one.
inline constexpr char16_t kChecking[] = u"Checking";
inline constexpr char16_t kSavings[] = u"Savings";

// Categories of the user's own beside the new plan's defaults.
inline constexpr char16_t kIncomeCategory[] = u"Paycheck";
inline constexpr char16_t kExpenseCategory[] = u"Kitchen";
inline constexpr char16_t kSubCategory[] = u"Fresh Food";  // under kExpenseCategory
inline constexpr char kMonthlyBudget[] = "300.00";          // of kSubCategory
inline constexpr char16_t kBatchCategory[] = u"Dining Out";  // an expense category the batch moves to

// The transactions: a monthly salary for the plan's 24 months into checking, a weekly expense on
// Tuesdays and Fridays (eight copies from the plan's first day, more than the monthly budget), a
// transfer from checking to savings.
inline constexpr char16_t kSalary[] = u"Salary";
inline constexpr char kSalaryAmount[] = "2500.00";
inline constexpr int kSalaryDay = 25;
inline constexpr char16_t kWeekly[] = u"Groceries";
inline constexpr char kWeeklyAmount[] = "42.50";
inline constexpr int kWeeklyCopies = 8;
inline constexpr char16_t kTransfer[] = u"To savings";
inline constexpr char kTransferAmount[] = "200.00";
inline constexpr int kTransferDay = 28;

// The state one run of the journey carries from step to step.
struct Journey {
  CTime today;
  int year = 0;   // the plan starts on the first of this month
  int month = 0;
  std::filesystem::path folder;  // a private folder for the files the user saves and exports
};

}  // namespace fintrel::journey
