#pragma once
// How a dialog runs work on a worker thread under the wait dialog: the GUI shows the modal wait
// window, tests drive the wait controller themselves. Returns only after the worker has ended.

#include "core/dialogs/CDlgWait.h"

namespace fintrel {

class IWaitDialogRunner {
 public:
  virtual ~IWaitDialogRunner() = default;
  virtual void runWithWaitDialog(const CDlgWait::Work& work) = 0;
};

}  // namespace fintrel
