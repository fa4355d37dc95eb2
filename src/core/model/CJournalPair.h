#pragma once
// One undo step: the records that undo a user action (newest change first) and the records
// that repeat it (oldest change first), each ending with ";".

#include <list>
#include <string>

#include "core/model/CJournalEntry.h"
#include "core/model/CReminderTime.h"

class CJournalPair {
 public:
  std::u16string undoScript;
  std::u16string redoScript;
  // Scratch entries into which Undo and Redo parse the records of their script.
  CJournalEntry undoEntry;
  CJournalEntry redoEntry;
  // The reminders the action asked for: undoing it takes them off the document's list, redoing
  // it puts them back.
  std::list<CReminderTime> reminders;

  // Undo lists keep only steps that hold something to undo.
  bool isEmpty() const { return undoScript.empty(); }
};
