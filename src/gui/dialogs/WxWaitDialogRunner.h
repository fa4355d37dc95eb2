#pragma once
// Runs a dialog's work under the modal wait window, over the dialog's window.

#include "core/dialogs/IWaitDialogRunner.h"

class wxWindow;

class WxWaitDialogRunner : public fintrel::IWaitDialogRunner {
 public:
  explicit WxWaitDialogRunner(wxWindow* parent) : parent_(parent) {}
  void runWithWaitDialog(const CDlgWait::Work& work) override;

 private:
  wxWindow* parent_;
};
