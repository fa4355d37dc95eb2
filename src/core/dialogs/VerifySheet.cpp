#include "core/dialogs/VerifySheet.h"

namespace fintrel {

VerifySheet::VerifySheet(CLanguage* language, CUtilFuncs* utilFuncs)
    : scheduled(language, utilFuncs), budget(language, utilFuncs) {
  scheduled.history = &history;
  budget.history = &history;
  scheduled.afterReplay = [this] { refreshAfterReplay(); };
  budget.afterReplay = [this] { refreshAfterReplay(); };
}

void VerifySheet::refreshAfterReplay() {
  budget.refreshAfterReplay();
  scheduled.refreshAfterReplay();
}

}  // namespace fintrel
