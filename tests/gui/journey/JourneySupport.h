#pragma once
// The journey's hands: menu clicks, keys, answers to modal windows, pictures, and what it reads
// back from the open plan.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include <string>

#include "../GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxText.h"

class CMainFrame;
class CProject;
class wxString;

namespace fintrel::journey {

CMainFrame& frame();
CFintrelDoc& doc();

// What a click on the command's menu item sends; the item must be there and enabled.
void menu(int command);
// The keys as the main window's key hook sees them first.
void keys(const KeyStroke& stroke);
void ctrl(char letter);

// Answers the modal window of that class once it is up: a failure when it never comes.
template <typename Window, typename Answer>
void whenShown(Answer answer) {
  wxTheApp->CallAfter([answer] {
    auto* window = fintrel::test::shownDialog<Window>();
    if (window == nullptr) {
      ADD_FAILURE() << "the expected window did not come up";
      return;
    }
    answer(*window);
  });
}

// Clicks the window's button with that id; a failure when it has none.
void press(wxWindow& window, int id);

// A picture JourneyTest.<name>.png in the screenshots folder.
void step(wxWindow* window, const std::string& name);

// How many transactions of that name the plan holds, only the approved ones when asked.
int copiesNamed(const std::u16string& name, bool onlyApproved = false);

// A new plan of 24 months from the given one, through File > New; a picture of the dialog when
// named.
void newPlan(const wxString& name, int year, int month, const std::string& picture);

// The command of the recent-plans menu that opens the plan of that file name, or 0.
int recentPlanCommand(const std::u16string& fileName);

int monthsOf(const CProject& project);

}  // namespace fintrel::journey
