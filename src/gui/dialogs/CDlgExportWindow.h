#pragma once
// The export dialog's window over its controller.

#include <wx/dialog.h>

#include "gui/dialogs/ExchangeControls.h"

class CDlgExport;
class wxChoice;

class CDlgExportWindow : public wxDialog {
 public:
  enum { ID_ACCOUNT = 1212 };

  // The controller's lists, project and window state are set; the window runs OnInitDialog.
  CDlgExportWindow(wxWindow* parent, CDlgExport& controller);

 private:
  void readControls();
  void showMembers();
  void onOK();

  CDlgExport& controller_;
  ExchangeControls controls_;
  wxChoice* account_ = nullptr;
};
