/*
 * Switches the program to German and back, gives the window and its splitter bars a new layout,
 * records that state together with the plan's fingerprint, and leaves through the menu. The record
 * is a text file for comparison after the restart: a process line, the window's state, a separator
 * and the plan. It has to be written before Exit, since it reads the open plan and the main frame,
 * and the frame is gone afterwards.
 */
#include "JourneyRestart.h"

#include <unistd.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <array>
#include <sstream>

#include "JourneyFingerprint.h"
#include "JourneySteps.h"
#include "JourneySupport.h"
#include "TestEnvironment.h"
#include "core/app/CommandIds.h"
#include "core/dialogs/CDlgOptions.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/controls/CKySplitter.h"
#include "gui/dialogs/CDlgOptInternationalWindow.h"
#include "gui/dialogs/CDlgOptionsWindow.h"

namespace fintrel::journey {

using fintrel::test::control;
namespace cmd = fintrel::command;

std::filesystem::path restartRecordIn(const std::filesystem::path& folder) { return folder / "after-restart.txt"; }

// Equal layouts give equal text, so two moments can be compared as strings. A window at 64,40 that
// is 1100 wide and 900 high starts it with "window at 64,40 size 1100x900".
std::string windowStateText() {
  CMainFrame& window = frame();
  const wxRect rect = window.GetRect();
  std::ostringstream out;
  out << "window at " << rect.x << ',' << rect.y << " size " << rect.width << 'x' << rect.height
      << (window.IsMaximized() ? " maximized" : "") << '\n'
      << "left column " << window.mainSplitter->GetSashPosition() << " rows "
      << window.leftSplitter->GetSashPosition() << ' ' << window.leftLowerSplitter->GetSashPosition() << '\n';
  return out.str();
}

// English whatever language the program shows; the document counts months from 1, wxDateTime from
// 0.
std::string shownEnglishMonthName() {
  return wxDateTime::GetEnglishMonthName(static_cast<wxDateTime::Month>(doc().shownMonth - 1)).utf8_string();
}

namespace {

// Written out here so that the German title is checked against names that do not come from the
// program's own translation. The index is the month minus 1.
constexpr std::array<const char*, 12> kGermanMonths = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The title of the month strip over the calendar.
std::string shownMonthTitle() {
  // If the first pane is not the month strip the text is empty, and the checks for a leading month
  // name fail.
  auto* strip = dynamic_cast<CPanelTopView*>(frame().panes()[0]);
  return strip != nullptr ? fintrel::gui::toWx(strip->titleText).utf8_string() : std::string();
}

// Options, the International page, the language by the name its list shows, OK.
void chooseLanguage(const wxString& shownName, const std::string& picture) {
  whenShown<CDlgOptionsWindow>([=](CDlgOptionsWindow& dialog) {
    wxTreeCtrl* tree = dialog.tree();
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // Steps from the first child to the one at the International page's index. If the tree has
    // fewer entries, the item ends up invalid, which is tested below.
    for (int page = 0; page < CDlgOptions::International && item.IsOk(); ++page)
      item = tree->GetNextChild(tree->GetRootItem(), cookie);
    auto* language =
        control<wxChoice>(dialog.page(CDlgOptions::International), CDlgOptInternationalWindow::ID_LANGUAGE);
    const int choice = language != nullptr ? language->FindString(shownName) : wxNOT_FOUND;
    if (!item.IsOk() || choice == wxNOT_FOUND) {
      ADD_FAILURE() << "no language " << shownName << " on the International page";
      // Ends the dialog on failure too, so that the menu command that opened it can return.
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    // Selecting the entry has to bring up its page; the next line confirms this before the
    // language is chosen.
    tree->SelectItem(item);
    EXPECT_TRUE(language->IsShownOnScreen());
    fintrel::test::choose(language, choice);
    step(&dialog, picture);
    press(dialog, wxID_OK);
  });
  menu(cmd::Options);
  fintrel::test::settle(&frame());
}

// Drags the splitter's bar by the offset along its split, with the mouse.
void dragBar(CKySplitter& splitter, int by) {
  // A vertical split has its panes side by side, so its bar moves along x; otherwise it moves
  // along y.
  const bool vertical = splitter.GetSplitMode() == wxSPLIT_VERTICAL;
  // Aims at the middle of the bar: position 300 with a thickness of 6 gives 303.
  const int bar = splitter.GetSashPosition() + splitter.GetSashSize() / 2;
  const wxSize size = splitter.GetClientSize();
  const wxPoint from = splitter.ClientToScreen(vertical ? wxPoint(bar, size.y / 2) : wxPoint(size.x / 2, bar));
  const wxPoint to = from + (vertical ? wxPoint(by, 0) : wxPoint(0, by));
  wxUIActionSimulator mouse;
  mouse.MouseMove(from);
  fintrel::test::settle(&splitter);
  mouse.MouseDown();
  fintrel::test::settle(&splitter);
  // Moves in four parts, letting the splitter handle each one. Multiplying before dividing makes
  // the last part land exactly on the target: an offset of 30 goes through 7, 15, 22 and 30.
  for (int part = 1; part <= 4; ++part) {
    mouse.MouseMove(from + (to - from) * part / 4);
    fintrel::test::settle(&splitter);
  }
  mouse.MouseUp();
  fintrel::test::settle(&splitter);
}

}  // namespace

void switchLanguageAndLeaveState(Journey& journey) {
  ASSERT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&File");
  chooseLanguage("German", "80-options-german");
  EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&Datei");
  const std::string german = kGermanMonths[static_cast<std::size_t>(doc().shownMonth - 1)];
  // rfind with position 0 tests whether the title begins with the month's name.
  EXPECT_EQ(shownMonthTitle().rfind(german, 0), 0U) << shownMonthTitle();
  step(&frame(), "81-german");

  // The list names the languages in the language shown.
  chooseLanguage("Englisch", "82-options-english");
  EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&File");
  EXPECT_EQ(shownMonthTitle().rfind(shownEnglishMonthName(), 0), 0U) << shownMonthTitle();

  // Without a window manager nobody drags the window's edges: it takes the place and size a
  // user's drag would give it. The panes' bars are dragged with the mouse.
  CMainFrame& window = frame();
  window.SetSize(64, 40, 1100, 900);
  fintrel::test::settle(&window);
  // Read after the resize, which may itself move the bars.
  const int column = window.mainSplitter->GetSashPosition();
  const int accounts = window.leftSplitter->GetSashPosition();
  const int chart = window.leftLowerSplitter->GetSashPosition();
  dragBar(*window.mainSplitter, 60);
  dragBar(*window.leftSplitter, 30);
  dragBar(*window.leftLowerSplitter, 120);
  // Checked after all three drags, so a bar that a later drag shifted would show up as well.
  EXPECT_EQ(window.mainSplitter->GetSashPosition(), column + 60);
  EXPECT_EQ(window.leftSplitter->GetSashPosition(), accounts + 30);
  EXPECT_EQ(window.leftLowerSplitter->GetSashPosition(), chart + 120);
  step(&window, "83-window-state");

  // The record for the run after the restart, written while the plan is still open.
  std::ostringstream record;
  // The process number changes from run to run, so it has a line of its own ahead of the state and
  // the plan.
  record << "process " << ::getpid() << '\n' << windowStateText() << kPlanFollows << planFingerprint();
  fintrel::test::writeFileBytes(restartRecordIn(journey.folder), record.str());

  // File > Exit writes the plan and the window's state, and the window goes.
  menu(cmd::Exit);
  // wxWidgets deletes a closed top-level window during idle processing, so the frame may still
  // exist until this has run.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(wxGetApp().mainFrame(), nullptr);
}

}  // namespace fintrel::journey
