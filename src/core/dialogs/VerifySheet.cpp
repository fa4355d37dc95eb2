#include "core/dialogs/VerifySheet.h"

namespace fintrel {

VerifySheet::VerifySheet(CLanguage* language, CUtilFuncs* utilFuncs)
    : scheduled(language, utilFuncs), budget(language, utilFuncs) {
  scheduled.history = &history;
  budget.history = &history;
  scheduled.replay = [this](bool undoing) { replay(undoing); };
  budget.replay = [this](bool undoing) { replay(undoing); };
}

void VerifySheet::replay(bool undoing) {
  if ((undoing ? history.undoList : history.redoList).empty()) return;
  // A failed replay had the plan read again: the pages refresh in that case too.
  undoing ? history.undo() : history.redo();
  budget.refreshAfterReplay();
  scheduled.refreshAfterReplay();
}

}  // namespace fintrel
