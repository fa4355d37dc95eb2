#pragma once
// The second page of the verify sheet: the budget overruns the balance engine found for
// transactions inside the checked period, new ones first, then the ignored ones in grey. The
// selected overrun is explained in a sentence; Ignore (and back) is one step of the undo history
// both pages share, Edit opens the day's transactions dialog on the overrun's day.
//
// Overruns are named by their transaction's id: the records' own pointers go stale when a
// transaction is moved, deleted or read again, so the transaction and its day are looked up by
// the id whenever a record is used.

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FontAndColor.h"

class CBudgetError;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class DayTransactionsPort;
class DialogUndoHistory;
}  // namespace fintrel

class CDlgVerifyBudget {
 public:
  struct Row {
    int id = -1;
    bool ignored = false;
    std::u16string name;
    std::u16string date;
    std::u16string amount;
    COLORREF textColor = 0;
    COLORREF amountColor = 0;
  };
  static constexpr COLORREF kIgnoredColor = RGB(128, 128, 128);

  CDlgVerifyBudget(CLanguage* language, CUtilFuncs* utilFuncs);
  CDlgVerifyBudget(const CDlgVerifyBudget&) = delete;
  CDlgVerifyBudget& operator=(const CDlgVerifyBudget&) = delete;

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CProjectCalculator* calculator = nullptr;
  CSettings* settings = nullptr;
  // The range of the check, local seconds: an overrun is listed when its moment lies in
  // [periodStart, periodEnd).
  std::int64_t periodStart = 0;
  std::int64_t periodEnd = 0;
  std::list<CMonth>* months = nullptr;
  CProject* project = nullptr;
  CManager* manager = nullptr;
  fintrel::DialogUndoHistory* history = nullptr;  // shared with the scheduled page
  fintrel::DayTransactionsPort* port = nullptr;   // Edit; none: Edit does nothing
  // Ctrl+Z and Ctrl+Y: the sheet replays the shared history's newest step and refreshes both
  // pages, since the step may come from the other one.
  std::function<void(bool undoing)> replay;

  std::u16string descriptionText;
  std::u16string ignoreCaption;
  bool autoCheck = false;
  bool changed = false;

  std::vector<Row> rows;
  int selectionMark = -1;

  std::vector<std::u16string> columnTitles() const;

  void OnInitDialog();
  void fillList();
  // The selected row as the window shows it now (-1 none), then the description.
  void onSelect(int row);
  void showDescription();
  void onIgnore();
  void onEdit();
  void onAutoCheck();
  void onUndo();
  void onRedo();
  // The balance engine recalculates and checks the budgets again, then the list is refilled.
  void refreshAfterReplay();
  // The page comes to the front: the other page may have changed the plan.
  void onActivate();
  CBudgetError* findErrorByTransactionId(int id);

  // The explanation of an overrun from the language table's format: the category's name, its
  // limit, the transaction's name, its amount and the excess, all already written as texts.
  static std::u16string overrunSentence(std::u16string_view format, std::u16string_view category,
                                        std::u16string_view limit, std::u16string_view name,
                                        std::u16string_view amount, std::u16string_view excess);

 private:
  // The record's transaction and day found again by its id; false when the transaction is gone.
  bool resolve(CBudgetError& record);
  void recheck();
};
