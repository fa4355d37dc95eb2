/*
 * The wait window lives on the stack, for this call alone.
 */
#include "gui/dialogs/WxWaitDialogRunner.h"

#include "gui/dialogs/CDlgWaitWindow.h"

void WxWaitDialogRunner::runWithWaitDialog(const CDlgWait::Work& work) {
  CDlgWaitWindow window(parent_);
  window.run(work);
}
