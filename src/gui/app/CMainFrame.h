#pragma once

#include <wx/cmndata.h>
#include <wx/frame.h>

#include <array>
#include <functional>
#include <set>
#include <string>

#include "core/app/DocumentViews.h"

class CAppDefaults;
class CFintrelDoc;
class wxMenu;
class wxMenuBar;
class wxMenuEvent;
class wxPanel;
class CKySplitter;
class CKyToolBar;
class wxStatusBar;

// The main window: toolbar, a hidden status bar, and the panes: a left column (accounts panel,
// daily chart, summary) beside a right column (month strip over the calendar). Every menu item,
// toolbar button and accelerator goes through one dispatcher, which hands the command to the
// document unless the frame or the application owns it; no exception leaves it.
class CMainFrame : public wxFrame, public fintrel::DocumentView {
 public:
  CMainFrame(CFintrelDoc& document, CAppDefaults& windowState);
  ~CMainFrame() override;

  // Builds the menu bar again in the current language (and the toolbar's tooltips).
  void reloadMenu();
  // Runs one command; false when nobody handled it.
  bool dispatchCommand(int command);
  // The document's marks after a change: the title and the recent-file list follow the plan.
  void onDocumentUpdate(CFintrelDoc& document) override;

  // The panes: month strip, calendar, accounts panel, daily chart, summary. F6 walks them in this
  // order (Shift+F6 backwards), passing by those that take no focus (the month strip).
  const std::array<wxWindow*, 5>& panes() const { return panes_; }
  // The paper, orientation and margins of Print Setup, which printing and the preview use.
  wxPageSetupDialogData& pageSetup() { return pageSetup_; }
  // Sees every command before it runs; returning false holds it back (tests watch keys here).
  std::function<bool(int command)> commandFilter;
  CKySplitter* mainSplitter = nullptr;       // left column | right column
  CKySplitter* leftSplitter = nullptr;       // accounts panel | lower left splitter
  CKySplitter* leftLowerSplitter = nullptr;  // daily chart | summary
  wxPanel* rightColumn = nullptr;                 // month strip over the calendar, no bar to drag
  CKyToolBar* toolBar = nullptr;
  wxStatusBar* statusBar = nullptr;

 private:
  void createPanes();
  void createToolBar();
  wxMenuBar* buildMenuBar();
  void updateTitle();
  void storeWindowState();
  void focusPane(int step);
  void openRecentFile(int command);
  void showPrintSetup();
  void reportFailure();

  void onMenu(wxCommandEvent& event);
  void onCharHook(wxKeyEvent& event);
  void onMenuOpenOrClose(wxMenuEvent& event);
  void onClose(wxCloseEvent& event);
  void onMoveOrSize(wxEvent& event);

  CFintrelDoc& document_;
  CAppDefaults& windowState_;
  std::array<wxWindow*, 5> panes_{};
  wxMenu* recentMenu_ = nullptr;
  std::u16string shownPath_;
  // The menus open now, sub-menus included: while one is, every key belongs to it.
  std::set<const wxMenu*> openMenus_;
  // The window's rectangle while it was last neither maximized nor minimized.
  wxRect normalRect_;
  wxPageSetupDialogData pageSetup_;
  bool closing_ = false;
};
