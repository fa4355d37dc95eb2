#pragma once
// The day's transactions dialog as the budget-overrun page opens it from its "Edit" button. The
// dialog host implements it.

#include <list>

#include "core/model/CJournalPair.h"

class CDay;

namespace fintrel {

struct DayEdits {
  bool changed = false;
  std::list<CJournalPair> undoSteps;  // newest first
};

class DayTransactionsPort {
 public:
  virtual ~DayTransactionsPort() = default;
  // Runs the dialog over day until it closes; what it wrote.
  virtual DayEdits editDay(CDay& day) = 0;
};

}  // namespace fintrel
