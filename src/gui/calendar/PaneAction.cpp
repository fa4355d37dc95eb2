/*
 * Runs an action and turns whatever it throws into an exclamation message; a second failure while
 * that message is made or shown is swallowed, so the caller sees no exception.
 */
#include "gui/calendar/PaneAction.h"

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"

namespace fintrel::gui {

void runPaneAction(CFintrelDoc& document, const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    try {
      const CLanguage& language = document.language();
      document.ui().showMessage(document.failureMessage(std::current_exception()), language.currentTexts(fintrel::kTextCaption),
                                MessageIcon::Exclamation, MessageButtons::Ok);
    } catch (...) {
    }
  }
}

}  // namespace fintrel::gui
