#pragma once
// The journey's steps in the order a user takes them. Each step starts from what the steps
// before it left (JourneyFacts.h names it) and checks what the user sees after it.

#include "JourneyFacts.h"

namespace fintrel::journey {

// A new plan of 24 months and its password with a hint. Pictures 01-09.
void startAPlan(Journey& journey);
// The currency list: a second currency and its rate from the loopback rate server. Pictures 10-14.
void setUpCurrencies(Journey& journey);
// The accounts in both currencies; categories with a sub-category and its budget. Pictures 15-19.
void setUpAccountsAndCategories(Journey& journey);
// Salary, weekly expense and transfer through the transaction sheet; a drag, a day copied and
// pasted; undo and redo of each. Pictures 20-29.
void enterTransactions(Journey& journey);
// The check sheet approves what is due by today. Pictures 30-31.
void approveDueTransactions(Journey& journey);
// The budget review shows the overrun the weekly expense causes. Pictures 32-39.
void reviewBudget(Journey& journey);
// Search finds the weekly expense; the batch sheet moves it to another category; undo takes the
// batch back whole. Pictures 40-49.
void searchAndBatchEdit(Journey& journey);
// Shopping list, a day's note, a reminder, the capital sheet, a longer period. Pictures 50-59.
void keepListsNotesAndCapital(Journey& journey);
// Every report kind built, previewed, saved and printed. Pictures 60-69.
void buildEveryReport(Journey& journey);
// QIF and CSV export; the plan reopened with its password; a second plan from the QIF and a third
// from the CSV agree with the first. The first plan is open again at the end. Pictures 70-79.
void exchangeAndReopen(Journey& journey);
// Another language and back; the window's state for the next start. Pictures 80-89.
void switchLanguageAndLeaveState(Journey& journey);

}  // namespace fintrel::journey
