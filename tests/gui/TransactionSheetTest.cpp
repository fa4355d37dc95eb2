// The new-transaction sheet as a user meets it: the Insert key opens it over the main window, a
// repeating transaction is typed and confirmed, the calendar holds the copies, and Ctrl+Z in the
// main window takes the whole series back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <ctime>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/MainMenu.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/services/CTime.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"

namespace {

using fintrel::test::choose;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::pick;
using fintrel::test::settle;
using fintrel::test::shownDialog;
using General = CPageCNTGeneralWindow;
using Repeat = CPageCNTRepeatWindow;

// How many transactions of that name the day holds.
int copiesOn(CFintrelDoc& doc, const CTime& date, const std::u16string& name) {
  CDay* day = doc.findDay(date.getYear(), date.getMonth(), date.getDay());
  // A day that does not exist gives -1 rather than 0, so it satisfies neither the checks for one
  // copy nor those for none.
  if (day == nullptr) return -1;
  int found = 0;
  for (const CTransaction& transaction : day->transactions) {
    // The view may point into this buffer, so the buffer has to live until the comparison is done.
    fintrel::CompactText::Buffer widened;
    if (transaction.name.view(widened) == name) ++found;
  }
  return found;
}

// Noon of the day count days after the given one.
CTime daysLater(int year, int month, int day, int count) {
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  // The sum may run past the end of the month; mktime() carries it over. Day 3 plus 42 is day 45,
  // which in a February of 28 days becomes 17 March.
  fields.tm_mday = day + count;
  // Noon leaves room on both sides: an hour gained or lost to daylight saving cannot move the
  // result to a neighbouring day. The -1 below lets mktime() work out whether it applies.
  fields.tm_hour = 12;
  fields.tm_isdst = -1;
  return CTime(static_cast<int64_t>(std::mktime(&fields)));
}

bool markerShown(wxWindow* page, int id) {
  // A page without such a marker counts as one whose marker is hidden.
  auto* mark = control<CKyStatic>(page, id);
  return mark != nullptr && mark->IsShown();
}

TEST(TransactionSheetTest, InsertAddsASeriesEveryOtherTuesdayThatOneUndoTakesBack) {
  CMainFrame* frame = wxGetApp().mainFrame();
  CFintrelDoc* doc = wxGetApp().document();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));

  // The first Tuesday of the plan's second month: three copies in that month, one in the next.
  const CTime planStart = doc->project->startDate;
  int month = planStart.getMonth() + 1;
  int year = planStart.getYear();
  // A plan starting in December gives month 13, which becomes January of the next year.
  if (month > 12) {
    month = 1;
    ++year;
  }
  // Weekdays count from 1 for Sunday, so 3 is Tuesday. One lies within the first seven days, so
  // the search stops at 7 at the latest.
  int firstTuesday = 1;
  while (CTime(year, month, firstTuesday, 12, 0, 0).getDayOfWeek() != 3) ++firstTuesday;
  doc->setShownMonth(month, year);
  doc->selectDay(firstTuesday);
  frame->panes()[1]->SetFocus();
  const std::u16string name = u"Quarterly subscription to the municipal swimming pool and sauna";
  // The full name has 63 characters; cut to 60 it ends in "and sa". The copies are later looked up
  // by this shortened form, because names are compared whole.
  const std::u16string typed = name.substr(0, 60);  // the field takes 60 characters
  // The document belongs to the running application and may already hold undo steps, so later
  // counts are relative to this one.
  const size_t undoSteps = doc->undoList.size();

  bool sawSheet = false;
  // The key sent below opens a modal sheet and does not return until it closes. The user's steps
  // are therefore queued first and run while the sheet is open.
  wxTheApp->CallAfter([&] {
    auto* sheet = shownDialog<CKSPropertySheet>();
    if (sheet == nullptr) {
      ADD_FAILURE() << "no sheet";
      return;
    }
    sawSheet = true;
    wxWindow* ok = sheet->FindWindow(wxID_OK);
    wxWindow* general = sheet->bookCtrl()->GetPage(0);
    wxWindow* repeat = sheet->bookCtrl()->GetPage(1);
    auto* nameField = control<NameHistoryField>(general, General::ID_NAME);
    auto* category = control<wxChoice>(general, General::ID_CATEGORY);
    auto* amount = control<wxTextCtrl>(general, General::ID_AMOUNT);
    auto* target = control<wxChoice>(general, General::ID_TARGET);
    auto* weekly = control<wxRadioButton>(repeat, Repeat::ID_EVERY_N_WEEKS);
    auto* weeks = control<wxChoice>(repeat, Repeat::ID_WEEKS);
    auto* endAfter = control<wxRadioButton>(repeat, Repeat::ID_END_AFTER);
    auto* count = control<wxTextCtrl>(repeat, Repeat::ID_COUNT);
    if (ok == nullptr || nameField == nullptr || category == nullptr || amount == nullptr || target == nullptr ||
        weekly == nullptr || weeks == nullptr || endAfter == nullptr || count == nullptr) {
      ADD_FAILURE() << "controls missing";
      // The sheet must be closed even when the test gives up, or the key call would never return.
      sheet->EndModal(wxID_CANCEL);
      return;
    }
    // The fixed part, "New Transaction: " with its blank, is 17 characters long; what follows is
    // left open.
    EXPECT_EQ(sheet->GetTitle().Left(17), "New Transaction: ");
    EXPECT_EQ(ok->GetLabel(), "OK");

    nameField->SetValue(fintrel::gui::toWx(typed));
    EXPECT_EQ(nameField->GetValue(), fintrel::gui::toWx(typed));
    // An expense without category and amount: both marked, OK off, no target account.
    EXPECT_FALSE(markerShown(general, General::ID_NAME_MARK));
    EXPECT_TRUE(markerShown(general, General::ID_CATEGORY_MARK));
    EXPECT_TRUE(markerShown(general, General::ID_AMOUNT_MARK));
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_FALSE(target->IsEnabled());
    fintrel::test::testScreenshot(sheet);

    ASSERT_GT(category->GetCount(), 1u);
    // Entry 1 is chosen, which the check before it has shown to exist.
    choose(category, 1);
    amount->SetValue("12.50");
    EXPECT_TRUE(ok->IsEnabled());

    sheet->bookCtrl()->SetSelection(1);
    pick(weekly);
    EXPECT_TRUE(weeks->IsEnabled());
    choose(weeks, 1);  // every other week
    for (int day = 0; day < 7; ++day) {
      // The seven boxes have consecutive ids starting with Sunday, so an offset of 2 is Tuesday.
      // Setting all of them also clears any day that was ticked beforehand.
      auto* box = control<wxCheckBox>(repeat, Repeat::ID_SUNDAY + day);
      ASSERT_NE(box, nullptr);
      box->SetValue(day == 2);  // Tuesday
    }
    pick(endAfter);
    EXPECT_TRUE(count->IsEnabled());
    count->SetValue("4");
    fintrel::test::settle(sheet);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(sheet, "frequency").empty());
    // OK ends the modal loop, and control goes back to the line after the Insert key was sent.
    click(ok);
  });
  fintrel::test::sendToKeyHook(*frame, {false, false, false, fintrel::AcceleratorKey::Insert});
  ASSERT_TRUE(sawSheet);
  doc->waitForSaves();

  std::vector<CTime> dates;
  // The offsets are 0, 14, 28 and 42 days from the first Tuesday; later copies may fall in the
  // following month.
  for (int copy = 0; copy < 4; ++copy) dates.push_back(daysLater(year, month, firstTuesday, 14 * copy));
  for (const CTime& date : dates) EXPECT_EQ(copiesOn(*doc, date, typed), 1) << date.getDay() << "." << date.getMonth();
  // The Tuesday in between must stay free, which tells every other week from every week.
  EXPECT_EQ(copiesOn(*doc, daysLater(year, month, firstTuesday, 7), typed), 0);
  // Four copies were added but only one step, so a single undo can remove them together.
  EXPECT_EQ(doc->undoList.size(), undoSteps + 1);
  fintrel::test::settle(frame);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame, "calendar").empty());

  // The focus returns to the same pane as before the Insert key, so that Ctrl+Z is sent with the
  // main window's pane active and not a text field.
  frame->panes()[1]->SetFocus();
  fintrel::test::sendToKeyHook(*frame, {true, false, false, fintrel::AcceleratorKey::Letter, 'Z'});
  doc->waitForSaves();
  for (const CTime& date : dates) EXPECT_EQ(copiesOn(*doc, date, typed), 0);
  EXPECT_EQ(doc->undoList.size(), undoSteps);
  // Undoing leaves the series ready to be redone. The list is emptied because the document
  // outlives this test.
  doc->redoList.clear();
}

}  // namespace
