#pragma once
// The first page of the verify sheet: the due transactions that are not approved yet and dated
// today or earlier, with a check box each. Approve, Set New Date and Delete act on the ticked
// entries, each as one step of the undo history the sheet's two pages share. The window mirrors
// the rows and states kept here and reads its controls into the members before every handler.
//
// An entry finds its transaction by id whenever it is used: a move, a delete, an undo or an edit
// made from the other page frees the objects the entry was built with. An entry whose
// transaction this page moved or deleted counts as having none until an undo or redo looks it
// up again.

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "core/dialogs/CDueTransaction.h"
#include "core/platform/FontAndColor.h"

class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CTime;
class CTransaction;
class CUtilFuncs;

namespace fintrel {
class DialogUndoHistory;
}

class CScheduledTransactions {
 public:
  struct Row {
    int id = -1;
    bool ticked = false;
    std::u16string name;
    std::u16string date;
    std::u16string amount;
    COLORREF amountColor = 0;
  };
  enum Action { Approve = 0, SetNewDate = 1, Delete = 2 };

  CScheduledTransactions(CLanguage* language, CUtilFuncs* utilFuncs);
  CScheduledTransactions(const CScheduledTransactions&) = delete;
  CScheduledTransactions& operator=(const CScheduledTransactions&) = delete;

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::list<CDueTransaction>* dueEntries = nullptr;  // the opener's
  std::list<CMonth>* months = nullptr;
  CProject* project = nullptr;
  CSettings* settings = nullptr;
  CManager* manager = nullptr;
  CProjectCalculator* calculator = nullptr;
  fintrel::DialogUndoHistory* history = nullptr;  // shared with the budget page
  // Ctrl+Z and Ctrl+Y: the sheet replays the shared history's newest step and refreshes both
  // pages, since the step may come from the other one.
  std::function<void(bool undoing)> replay;

  bool changed = false;
  int action = Approve;
  bool autoCheck = false;
  bool selectAll = false;
  // The date picker's day.
  int year = 0;
  int month = 0;
  int day = 0;

  // The list as shown and its selected row (-1 none); what the window enables and shows.
  std::vector<Row> rows;
  int selectionMark = -1;
  bool applyEnabled = false;
  bool radiosEnabled = false;
  bool datePickerEnabled = false;
  bool markerShown = false;

  std::vector<std::u16string> columnTitles() const;

  void OnInitDialog();
  void fillList();
  void updateControls();
  // The row's check box as the window shows it now.
  void onRowCheckToggled(int row, bool checked);
  void onSelectAll();
  void onApproveOrDelete();
  void onSetNewDate();
  void onDateChanged();
  void apply();
  void approveChecked();
  void moveCheckedToDate();
  void deleteChecked();
  void storeAutoCheck();
  void onUndo();
  void onRedo();
  // Every entry looks its transaction up again, then the list is refilled.
  void refreshAfterReplay();
  // The page comes to the front: the other page may have changed the plan.
  void onActivate();

 private:
  // The entry's transaction found by its id, or none; day follows.
  CTransaction* lookUp(CDueTransaction& entry);
  // Entries that still have a transaction find it again (none when it is gone).
  void refreshEntries();
  // The picked day at the present time of day; false for a day that does not exist.
  bool pickedMoment(CTime& moment) const;
  bool dateValid() const;
  // Runs the action's writes as one step; true when it committed.
  bool runAction(const std::function<void(std::u16string& undoScript, std::u16string& redoScript)>& writes);
  int todayDate() const;

  bool dateValid_ = false;
};
