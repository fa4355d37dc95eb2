#pragma once
// The undo and redo history an editing dialog keeps while it is open. Every edit is written at
// once; a step holds the records that take it back and those that repeat it. Undo and redo
// replay those records against the document's lists and database. When the dialog closes, its
// opener takes the undo list (oldest first), so that the document can take the steps back later.
//
// Every edit, undo and redo is one user action: one SQL transaction that commits, or rolls back
// when anything throws. After a rollback the model is read again from the database, the step
// stays where it was and the user is told.

#include <functional>
#include <list>

#include "core/model/CJournalPair.h"

class CAccount;
class CCategory;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CReportInfo;
class CSettings;
class CShoppingItem;

namespace fintrel {

class DialogDocumentPort;

class DialogUndoHistory {
 public:
  // The document's data the replays work on; none is owned. categories stays null for a dialog
  // that edits no categories or transactions (the accounts dialog).
  struct Targets {
    CManager* manager = nullptr;
    std::list<CMonth>* months = nullptr;
    std::list<CAccount>* accounts = nullptr;
    std::list<CCategory>* categories = nullptr;
    CProject* project = nullptr;
    CSettings* settings = nullptr;
    DialogDocumentPort* document = nullptr;  // null: a failure is rolled back but not told
    // Without them the overrun ("sg") and shopping-list records of a step replay as nothing.
    CProjectCalculator* calculator = nullptr;
    std::list<CShoppingItem>* shoppingItems = nullptr;
    // Without it the report-definition records ("cr", "dr") replay as nothing.
    std::list<CReportInfo>* reports = nullptr;
  };

  Targets targets;
  std::list<CJournalPair> undoList;  // newest first
  std::list<CJournalPair> redoList;  // newest first
  // Called after a failed action had the model read again: the dialog finds its objects anew.
  std::function<void()> onModelReloaded;

  // A non-empty step goes in front of the undo list; the redo list empties in every case.
  void pushUndoPair(const CJournalPair& pair);
  // Runs edit as one user action; the step it filled is pushed when it committed. False when
  // it failed (then nothing of it is left and nothing was pushed).
  bool runEdit(const std::function<void(CJournalPair& step)>& edit);
  // A write that is no step (an order): guarded as an edit, but nothing is pushed and the redo
  // list stays.
  bool runUnrecorded(const std::function<void()>& write);
  // Replays the newest step's records; false (changing nothing) for an empty list or a failure.
  bool undo();
  bool redo();
  // The steps of a dialog opened from this one, oldest first, each as an edit of this one.
  void takeSteps(const std::list<CJournalPair>& steps);

 private:
  bool replayFront(bool undoing);
  bool runGuarded(const std::function<void(CJournalPair& step)>& action, bool pushStep);
};

}  // namespace fintrel
