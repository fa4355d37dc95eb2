/*
 * Builds the main window around one document and turns menu, toolbar and key input into commands.
 * A menu or tool event's window id is mapped back to a command, a key is looked up as an
 * accelerator, and both end in dispatchCommand, which runs the frame's own commands and gives the
 * rest to the document. The document answers through onDocumentUpdate, because the frame registers
 * as one of its views. Closing has a fixed order: the document is closed, the layout is stored
 * while the panes still exist, then the view is unregistered and the window destroyed.
 */
#include "gui/app/CMainFrame.h"

#include <wx/bmpbndl.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/FrameLayout.h"
#include "core/app/MainMenu.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/RecentFileList.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CChartView.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/calendar/CSummaryView.h"
#include "gui/calendar/GuiFont.h"
#include "gui/controls/CKySplitter.h"
#include "gui/controls/CKyToolBar.h"
#include "gui/dialogs/LogFontConversion.h"

namespace cmd = fintrel::command;

namespace {

constexpr int kProgramNameText = 177;
constexpr int kToolImageSize = 24;

// The English text doubles as the key into the catalog; when the catalog has no entry for it, the
// English comes back unchanged.
wxString translated(const std::string& english) { return wxGetTranslation(wxString::FromUTF8(english)); }

// A missing picture leaves an empty button face rather than no button.
wxBitmapBundle toolImage(int id, int size) {
  wxBitmapBundle bundle = fintrel::gui::loadResourceBundle(id);
  if (bundle.IsOk()) return bundle;
  // The button still needs an image of the usual size, so every pixel gets alpha 0, which is fully
  // transparent.
  wxImage blank(size, size);
  blank.InitAlpha();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) blank.SetAlpha(x, y, 0);
  return wxBitmapBundle(wxBitmap(blank));
}

// The windows a command shows. Once they have all closed, the keys go back to the calendar: a
// window that closes over another one already gone (the import's question for an account) would
// otherwise leave the main window with no control that takes keys.
class WindowsShown : public wxEventFilter {
 public:
  // Registered for the object's lifetime, so a local in dispatchCommand watches the whole
  // program's show events during one command. wxWidgets keeps the bare pointer, hence the removal
  // in the destructor and the deleted copies.
  explicit WindowsShown(const wxWindow* frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }
  ~WindowsShown() override { wxEvtHandler::RemoveFilter(this); }
  WindowsShown(const WindowsShown&) = delete;
  WindowsShown& operator=(const WindowsShown&) = delete;

  // Only watches: each path returns Event_Skip, so events go on to their normal handlers. Hide
  // events and the main frame itself are not recorded.
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown()) return Event_Skip;
    auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (top != nullptr && top != frame_) shown_.emplace_back(top);
    return Event_Skip;
  }

  // Some window came up and every one of them has gone again (a free tool window may stay).
  bool allClosed() const {
    // Stays false when the command showed no window, and the focus is then left alone. With one
    // window destroyed and another hidden the result is true; one still visible makes it false.
    bool any = false;
    for (const wxWeakRef<wxTopLevelWindow>& window : shown_) {
      if (window && window->IsShown()) return false;
      any = true;
    }
    return any;
  }

 private:
  const wxWindow* frame_;
  // Weak references turn null when their window is destroyed, so allClosed never touches a window
  // that no longer exists.
  std::vector<wxWeakRef<wxTopLevelWindow>> shown_;
};

}  // namespace

// The toolbar and status bar are made before the menu bar, because buildMenuBar reads their
// visibility for its check marks. The frame joins the document's views last, when everything an
// update touches exists.
CMainFrame::CMainFrame(CFintrelDoc& document, CAppDefaults& windowState)
    : wxFrame(nullptr, wxID_ANY, "Fintrel", wxDefaultPosition, wxSize(800, 600)),
      document_(document),
      windowState_(windowState) {
  SetName("CMainFrame");
  createToolBar();
  statusBar = CreateStatusBar(4);
  // The -1 lets the first field take the width left over by the three fixed fields of 60 pixels.
  const int widths[] = {-1, 60, 60, 60};
  statusBar->SetStatusWidths(4, widths);
  statusBar->SetStatusText("CAP", 1);
  statusBar->SetStatusText("NUM", 2);
  statusBar->SetStatusText("SCRL", 3);
  statusBar->Hide();
  SetMenuBar(buildMenuBar());
  createPanes();
  // Gives storeWindowState a usable rectangle even if no move or size event ever arrives.
  normalRect_ = GetRect();

  Bind(wxEVT_MENU, &CMainFrame::onMenu, this);
  Bind(wxEVT_TOOL, &CMainFrame::onMenu, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::onCharHook, this);
  Bind(wxEVT_MENU_OPEN, &CMainFrame::onMenuOpenOrClose, this);
  Bind(wxEVT_MENU_CLOSE, &CMainFrame::onMenuOpenOrClose, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::onClose, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { onMoveOrSize(event); });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) { onMoveOrSize(event); });

  document_.views.addView(this);
  updateTitle();
}

CMainFrame::~CMainFrame() {
  // Neither the document's views nor the recent-file list may keep a pointer into a frame that is
  // going, so the document and the application's list must both still be alive here.
  document_.views.removeView(this);
  if (recentMenu_ != nullptr) wxGetApp().recentFiles().forgetMenu(recentMenu_);
}

void CMainFrame::createPanes() {
  const wxFont guiFont = fintrel::gui::createGuiFont(400);
  const fintrel::PaneLayout layout =
      guiFont.IsOk() ? fintrel::paneLayout(windowState_, fintrel::gui::logFontFromFont(guiFont).lfHeight)
                     : fintrel::paneLayout(windowState_);

  mainSplitter = new CKySplitter(this);
  mainSplitter->SetMinimumPaneSize(fintrel::PaneLayout::kLeftColumnMinimum);
  // Gravity 0 gives all extra width to the right pane when the window is resized, so the left
  // column keeps its width. The two left splitters do the same for height.
  mainSplitter->SetSashGravity(0.0);

  leftSplitter = new CKySplitter(mainSplitter);
  leftSplitter->SetMinimumPaneSize(fintrel::PaneLayout::kRowMinimum);
  leftSplitter->SetSashGravity(0.0);
  leftLowerSplitter = new CKySplitter(leftSplitter);
  leftLowerSplitter->SetMinimumPaneSize(fintrel::PaneLayout::kRowMinimum);
  leftLowerSplitter->SetSashGravity(0.0);

  // The views hear the document in the order they are made: the month strip and the calendar
  // before the accounts panel, the daily chart and the summary.
  // The month strip's height is fixed: the right column has no bar to drag.
  rightColumn = new wxPanel(mainSplitter, wxID_ANY);
  auto* monthStrip = new CPanelTopView(rightColumn, document_);
  monthStrip->SetMinSize(wxSize(-1, FromDIP(fintrel::PaneLayout::kMonthStripHeight)));
  auto* calendar = new CMainView(rightColumn, document_);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(monthStrip, 0, wxEXPAND);
  column->Add(calendar, 1, wxEXPAND);
  rightColumn->SetSizer(column);

  auto* accounts = new CPanelAccounts(leftSplitter, document_);
  auto* chart = new CChartView(leftLowerSplitter, document_);
  auto* summary = new CSummaryView(leftLowerSplitter, document_);

  // Layout sizes are device-independent and become pixels here; storeWindowState converts the sash
  // positions back with ToDIP, so they survive a change of display scaling.
  leftLowerSplitter->SplitHorizontally(chart, summary, FromDIP(layout.leftRowHeights[1]));
  leftSplitter->SplitHorizontally(accounts, leftLowerSplitter, FromDIP(layout.leftRowHeights[0]));
  mainSplitter->SplitVertically(leftSplitter, rightColumn, FromDIP(layout.leftColumnWidth));
  // The order matters: focusPane steps through it, and dispatchCommand relies on index 1 being the
  // calendar.
  panes_ = {monthStrip, calendar, accounts, chart, summary};
  // The keys act on the calendar from the start, not on the accounts list, the first pane in
  // the window's order.
  calendar->SetFocus();
}

void CMainFrame::createToolBar() {
  toolBar = new CKyToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  SetToolBar(toolBar);
  toolBar->SetToolBitmapSize(FromDIP(wxSize(kToolImageSize, kToolImageSize)));
  for (const fintrel::ToolBarButton& button : fintrel::toolBarButtons()) {
    // Command 0 marks a gap between groups of buttons.
    if (button.command == 0) {
      toolBar->AddSeparator();
      continue;
    }
    const wxString tip = translated(button.tooltip);
    toolBar->AddTool(fintrel::gui::windowIdOf(button.command), tip, toolImage(button.imageId, kToolImageSize), tip);
  }
  toolBar->Realize();
}

// Builds a new bar from the menu table and leaves installing it to the caller. The previous
// recent-files menu is first taken off the list, because it will be deleted with the old bar.
wxMenuBar* CMainFrame::buildMenuBar() {
  if (recentMenu_ != nullptr) {
    wxGetApp().recentFiles().forgetMenu(recentMenu_);
    recentMenu_ = nullptr;
  }
  auto* bar = new wxMenuBar();
  for (const fintrel::Menu& menu : fintrel::mainMenu()) {
    auto* wxmenu = new wxMenu();
    // Held in a std::function so that the lambda can call itself for sub-menus at any depth.
    std::function<void(wxMenu*, const std::vector<fintrel::MenuItem>&)> fill = [&](wxMenu* target,
                                                                               const std::vector<fintrel::MenuItem>& items) {
      for (const fintrel::MenuItem& item : items) {
        switch (item.kind) {
          case fintrel::MenuItem::Kind::Separator:
            target->AppendSeparator();
            break;
          case fintrel::MenuItem::Kind::SubMenu: {
            auto* sub = new wxMenu();
            fill(sub, item.items);
            target->AppendSubMenu(sub, translated(item.text));
            break;
          }
          case fintrel::MenuItem::Kind::Command:
            if (fintrel::command::isRecentFile(item.command)) {
              // The recent plans get a sub-menu of their own in place of the one item.
              recentMenu_ = new wxMenu();
              target->AppendSubMenu(recentMenu_, translated(item.text));
            } else if (item.command == cmd::ToggleToolBar || item.command == cmd::ToggleStatusBar) {
              target->AppendCheckItem(fintrel::gui::windowIdOf(item.command), translated(item.text));
            } else {
              target->Append(fintrel::gui::windowIdOf(item.command), translated(item.text));
            }
            break;
        }
      }
    };
    fill(wxmenu, menu.items);
    bar->Append(wxmenu, translated(menu.title));
  }
  if (recentMenu_ != nullptr) wxGetApp().recentFiles().useMenu(recentMenu_);
  // A new bar starts with nothing checked, so the marks are taken from the bars themselves. At
  // start-up the toolbar is checked and the status bar, hidden by the constructor, is not.
  bar->Check(fintrel::gui::windowIdOf(cmd::ToggleToolBar), toolBar == nullptr || toolBar->IsShown());
  bar->Check(fintrel::gui::windowIdOf(cmd::ToggleStatusBar), statusBar != nullptr && statusBar->IsShown());
  return bar;
}

void CMainFrame::reloadMenu() {
  // The old menus go with the bar; none of them can close any more.
  openMenus_.clear();
  // SetMenuBar only detaches the old bar, so it is remembered here and deleted once the new one is
  // in place.
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(buildMenuBar());
  delete old;
  for (const fintrel::ToolBarButton& button : fintrel::toolBarButtons()) {
    if (button.command != 0) toolBar->SetToolShortHelp(fintrel::gui::windowIdOf(button.command), translated(button.tooltip));
  }
  for (wxWindow* pane : panes_) pane->Refresh();
}

// A command held back by the filter counts as handled, and so does one that throws, because the
// exception skips the assignment to handled. Only a false answer from the document makes onMenu
// pass the event on.
bool CMainFrame::dispatchCommand(int command) {
  if (commandFilter && !commandFilter(command)) return true;
  bool handled = true;
  // Has to exist before the command runs, or the windows it opens would go unseen.
  const WindowsShown windows(this);
  try {
    if (command == cmd::Exit) {
      Close();
    } else if (command == cmd::ToggleToolBar) {
      toolBar->Show(!toolBar->IsShown());
      GetMenuBar()->Check(fintrel::gui::windowIdOf(command), toolBar->IsShown());
      // The frame's own size has not changed, so a size event is sent by hand to fit the panes to
      // the new client area.
      SendSizeEvent();
    } else if (command == cmd::ToggleStatusBar) {
      statusBar->Show(!statusBar->IsShown());
      GetMenuBar()->Check(fintrel::gui::windowIdOf(command), statusBar->IsShown());
      SendSizeEvent();
    } else if (command == cmd::NextPane || command == cmd::PreviousPane) {
      focusPane(command == cmd::NextPane ? 1 : -1);
    } else if (command == cmd::PrintSetup) {
      showPrintSetup();
    } else if (command == cmd::About) {
      wxGetApp().showAbout();
    } else if (command == cmd::SoftwareUpdate) {
      wxGetApp().showSoftwareUpdate();
    } else if (fintrel::command::isRecentFile(command)) {
      openRecentFile(command);
    } else {
      handled = document_.onCommand(command);
    }
  } catch (...) {
    reportFailure();
  }
  // Exit sets closing_ on its way through onClose, so the focus is not moved inside a window about
  // to be destroyed.
  if (windows.allClosed() && !closing_ && IsShown()) panes_[1]->SetFocus();
  return handled;
}

// Must be called from inside a catch block, because it reads the current exception. A failure
// while showing the message is dropped, so nothing escapes into the event loop.
void CMainFrame::reportFailure() {
  // The document's own commands report their failures; this catches what slipped past.
  try {
    CLanguage& language = document_.language();
    document_.ui().showMessage(document_.failureMessage(std::current_exception()),
                               language.currentTexts(kProgramNameText), fintrel::MessageIcon::Exclamation,
                               fintrel::MessageButtons::Ok);
  } catch (...) {
  }
}

void CMainFrame::focusPane(int step) {
  const wxWindow* focus = wxWindow::FindFocus();
  const int count = static_cast<int>(panes_.size());
  int current = -1;
  for (int index = 0; index < count; ++index) {
    // Climbs from the focused control through its parents, so focus on a control deep inside a
    // pane counts as that pane.
    for (const wxWindow* window = focus; window != nullptr && window != this; window = window->GetParent()) {
      if (window == panes_[index]) current = index;
    }
  }
  // From outside the panes F6 starts at the first one, Shift+F6 at the last.
  int next = current < 0 ? (step > 0 ? count - 1 : 0) : current;
  // Makes at most one full round, ending on the current pane, so it stops even when no pane
  // accepts the focus.
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps a backward step from going negative. With five panes, F6 from outside
    // starts at 4 and gives (4 + 1 + 5) % 5 = 0; Shift+F6 starts at 0 and gives (0 - 1 + 5) % 5 =
    // 4.
    next = (next + step + count) % count;
    if (panes_[next]->CanAcceptFocus()) {
      panes_[next]->SetFocus();
      return;
    }
  }
}

void CMainFrame::openRecentFile(int command) {
  fintrel::gui::RecentFileList& recent = wxGetApp().recentFiles();
  // Held as a copy, since a successful open can change the list through onDocumentUpdate.
  const std::u16string path = recent.pathOf(command);
  if (path.empty()) return;
  if (!document_.OnOpenDocument(path)) {
    std::error_code ignored;
    // A plan that is gone leaves the list; one that failed for another reason may open later.
    if (!std::filesystem::exists(fintrel::pathFromText(path), ignored)) recent.removeCommand(command);
  }
}

void CMainFrame::showPrintSetup() {
  // Tells the document that a modal dialog is open while page setup is on screen.
  fintrel::ScopedFlag<bool> modal(document_.modalDialogOpen, true);
  wxPageSetupDialog dialog(this, &pageSetup_);
  // Cancel leaves the earlier page settings untouched.
  if (dialog.ShowModal() == wxID_OK) pageSetup_ = dialog.GetPageSetupDialogData();
}

void CMainFrame::onMenu(wxCommandEvent& event) {
  if (!dispatchCommand(fintrel::gui::commandOfWindowId(event.GetId()))) event.Skip();
}

// Keeps openMenus_ in step with the screen. A close event that names no menu cannot be matched to
// an entry, so it empties the set; a leftover entry would stop onCharHook from running
// accelerators.
void CMainFrame::onMenuOpenOrClose(wxMenuEvent& event) {
  if (event.GetEventType() == wxEVT_MENU_OPEN)
    openMenus_.insert(event.GetMenu());
  else if (event.GetMenu() == nullptr)
    openMenus_.clear();
  else
    openMenus_.erase(event.GetMenu());
  event.Skip();
}

// Sees a key before the focused control does. Skip lets the key travel on to that control; a
// matching key is consumed here whatever dispatchCommand returns.
void CMainFrame::onCharHook(wxKeyEvent& event) {
  const fintrel::Accelerator* entry = fintrel::gui::findAccelerator(event);
  if (entry == nullptr || !openMenus_.empty() || fintrel::gui::focusKeepsKey(wxWindow::FindFocus(), *entry)) {
    event.Skip();
    return;
  }
  dispatchCommand(entry->command);
}

void CMainFrame::onDocumentUpdate(CFintrelDoc& document) {
  if (document.titleChanged != 0 || document.projectReplaced != 0) updateTitle();
  // Updates also arrive for changes inside the same plan, so the path is compared first and the
  // recent list is touched only when it differs, as after opening another file.
  if (document.projectLoaded() && document.projectPath != shownPath_) {
    shownPath_ = document.projectPath;
    wxGetApp().recentFiles().add(shownPath_);
  }
}

void CMainFrame::updateTitle() {
  const std::u16string& name = document_.GetTitle();
  const wxString program = fintrel::gui::toWx(document_.language().currentTexts(kProgramNameText));
  // A plan titled "Budget" gives "Budget - " followed by the program name; without a title the
  // program name stands alone.
  SetTitle(name.empty() ? program : fintrel::gui::toWx(name) + " - " + program);
}

void CMainFrame::onMoveOrSize(wxEvent& event) {
  // A maximized or minimized window reports a rectangle it should not be restored to, so the last
  // ordinary one is kept.
  if (!IsMaximized() && !IsIconized() && !IsFullScreen()) normalRect_ = GetRect();
  event.Skip();
}

void CMainFrame::storeWindowState() {
  const wxRect rect = GetRect();
  windowState_.setWindowSize(rect.width, rect.height);
  windowState_.setWindowPosition(rect.x, rect.y);
  windowState_.setWindowStyle(IsMaximized() ? 1 : 0);

  // The splitter knows only the chart's height, so the summary's is what remains: with a client
  // height of 400, a sash at 150 and a bar of 5, row2 is 245.
  const int row0 = leftSplitter->GetSashPosition();
  const int row1 = leftLowerSplitter->GetSashPosition();
  const int row2 = leftLowerSplitter->GetClientSize().y - row1 - leftLowerSplitter->GetSashSize();
  const int minimum = fintrel::PaneLayout::kRowMinimum;
  windowState_.setSplitterSizes(ToDIP(row0), minimum, ToDIP(row1), minimum, ToDIP(row2), minimum,
                                ToDIP(mainSplitter->GetSashPosition()));

  // In Win32 terms showCmd 3 is maximized and 1 is normal. The rectangle wants edges rather than
  // sizes: x 100 with width 800 gives a right edge of 900.
  WINDOWPLACEMENT placement;
  placement.showCmd = IsMaximized() ? 3 : 1;
  placement.rcNormalPosition = {normalRect_.x, normalRect_.y, normalRect_.x + normalRect_.width,
                                normalRect_.y + normalRect_.height};
  windowState_.setNormalWindowRect(placement);
}

void CMainFrame::onClose(wxCloseEvent& event) {
  // A further close request must not close the document or store the state again, so it goes to
  // the default handler.
  if (closing_) {
    event.Skip();
    return;
  }
  closing_ = true;
  // The plan is written before the window goes, so the user sees the window until it is safe.
  try {
    document_.OnCloseDocument();
  } catch (...) {
    // The failure is shown, but closing goes on.
    reportFailure();
  }
  storeWindowState();
  // Destroy deletes a frame only later, when pending events are done, so it is unregistered now to
  // receive no update in between.
  document_.views.removeView(this);
  Destroy();
}
