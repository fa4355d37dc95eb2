#pragma once
// The Options dialog's window: the page tree on the left, the chosen page on the right.

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <array>

class CDlgOptBackupWindow;
class CDlgOptGeneralWindow;
class CDlgOptInternationalWindow;
class CDlgOptionNetworkWindow;
class CDlgOptions;
class CSettings;
class wxSimplebook;
class wxTreeCtrl;

namespace fintrel {
class IUiServices;
}

class CDlgOptionsWindow : public wxDialog {
 public:
  enum { ID_TREE = 1147 };

  // The controller's settings point at the working copy.
  CDlgOptionsWindow(wxWindow* parent, CDlgOptions& controller);

  // Shows the Options dialog modally over the working copy; true on OK, when the pages have
  // written their last values into it.
  static bool showModal(wxWindow* parent, CSettings& workingCopy, fintrel::IUiServices& ui);

  void showPage(int page);
  wxWindow* page(int page) const { return pages_[static_cast<std::size_t>(page)]; }
  wxTreeCtrl* tree() const { return tree_; }

 private:
  void onSelectionChanged(wxTreeEvent& event);
  void onOK();

  CDlgOptions& controller_;
  wxTreeCtrl* tree_ = nullptr;
  wxSimplebook* book_ = nullptr;
  CDlgOptGeneralWindow* general_ = nullptr;
  CDlgOptInternationalWindow* international_ = nullptr;
  CDlgOptionNetworkWindow* network_ = nullptr;
  CDlgOptBackupWindow* backup_ = nullptr;
  std::array<wxWindow*, 4> pages_{};
};
