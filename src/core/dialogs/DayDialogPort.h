#pragma once
// The dialogs that the day's transactions dialog, the new-transaction sheet and the shopping list
// open from their own buttons: the categories dialog in pick mode ("...") and the pop-up
// calculator. The dialog host implements it.

#include <list>
#include <string>

#include "core/model/CJournalPair.h"

namespace fintrel {

// What the categories dialog in pick mode hands back: its steps (newest first), whether it
// wrote, the category text chosen (the preselection when nothing was chosen) and its type
// choice when it closed (0 expense, 1 income, 2 sub-category).
struct CategoryPick {
  bool changed = false;
  std::list<CJournalPair> undoSteps;
  std::u16string resultText;
  int typeChoice = 0;
};

class DayDialogPort {
 public:
  virtual ~DayDialogPort() = default;
  virtual CategoryPick pickCategory(const std::u16string& preselection) = 0;
  // The calculator started with value; the value it shows when it closes.
  virtual double calculate(double value) = 0;
};

}  // namespace fintrel
