#pragma once
// The wait dialog's window: a progress bar and a text that only the worker's events change,
// and Cancel, which asks the worker to stop. It ends when the worker has finished.

#include <wx/dialog.h>

#include "core/dialogs/CDlgWait.h"

class wxGauge;
class wxStaticText;

class CDlgWaitWindow : public wxDialog {
 public:
  enum { ID_PROGRESS = 1178, ID_TEXT = 1179 };

  explicit CDlgWaitWindow(wxWindow* parent);

  // Starts the work on a worker thread, shows the dialog modally until the worker ends and joins
  // it; wxID_CANCEL whether the work ended or was cancelled.
  int run(CDlgWait::Work work);

  CDlgWait& controller() { return controller_; }

 private:
  void onWorkerEvent(wxThreadEvent& event);
  void onCancel();

  CDlgWait controller_;
  wxGauge* progress_ = nullptr;
  wxStaticText* text_ = nullptr;
};
