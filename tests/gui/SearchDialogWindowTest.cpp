// The search dialog opened by its command over the real main window: typing a name and Enter
// searches, an amount that is no number is marked and searches nothing, Delete takes a character
// from a text field but results from the list, Ctrl+Z brings them back, and a double click opens
// the batch sheet, which moves a result. Keys and clicks are real input on the virtual display
// (without a window manager they go to the window under the pointer).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/storage/CManager.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/CGEditMoveDialogWindow.h"
#include "gui/dialogs/SearchResultList.h"

namespace {

using fintrel::test::control;
using fintrel::test::shownDialog;

void settle() {
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Runs step a little later from a timer: a step posted again from a posted step would run in the
// same pass over the pending events, and a modal loop that was ended could never return.
void later(std::function<void()> step) {
  auto* timer = new wxTimer();
  timer->Bind(wxEVT_TIMER, [timer, step](wxTimerEvent&) {
    step();
    // The handler runs inside the timer: it goes once the step has returned.
    wxTheApp->CallAfter([timer] { delete timer; });
  });
  timer->StartOnce(10);
}

// Runs step once the window it waits for is on screen (or fails after a few seconds).
template <typename Window>
void whenShown(std::function<void(Window&)> step, int tries = 300) {
  later([step, tries] {
    Window* window = shownDialog<Window>();
    if (window != nullptr && window->IsShownOnScreen()) {
      step(*window);
    } else if (tries == 0) {
      ADD_FAILURE() << "the window did not open";
    } else {
      whenShown<Window>(step, tries - 1);
    }
  });
}

// Runs step once no window of that class exists any more (its modal loop has returned).
template <typename Window>
void whenGone(std::function<void()> step, int tries = 300) {
  later([step, tries] {
    bool exists = false;
    for (wxWindow* window : wxTopLevelWindows) exists = exists || dynamic_cast<Window*>(window) != nullptr;
    if (exists && tries > 0) {
      whenGone<Window>(step, tries - 1);
      return;
    }
    step();
  });
}

class SearchDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = wxGetApp().mainFrame();
    doc = wxGetApp().document();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
    // Three expenses on a Monday and the two days after it, with a Wednesday after them.
    for (CMonth& month : *doc->months) {
      for (CDay& day : month.days) {
        if (day.weekday == 1 && monday == nullptr) monday = &day;
      }
    }
    ASSERT_NE(monday, nullptr);
    mondayDate = monday->date;
    const CTime start(mondayDate.year, mondayDate.month, mondayDate.day, 12, 0, 0);
    CTime date = start;
    for (const char16_t* name : {u"Searchtest one", u"Searchtest two", u"Searchtest three"}) {
      CJournalPair step;
      CDay* day = doc->manager.findDay(date, *doc->months);
      ASSERT_NE(day, nullptr);
      ids.push_back(doc->manager.insertTransaction(day, CTime(date.getYear(), date.getMonth(), date.getDay(), 9, 0, 0),
                                                   name, 1, &doc->accounts.front(), nullptr, nullptr, 12.5, nullptr,
                                                   false, u"", doc->months, 0, step.undoScript, step.redoScript, true));
      date = CTime(date.getTime() + 24 * 3600);
    }
  }

  void TearDown() override {
    if (doc == nullptr) return;
    CJournalPair step;
    for (int id : ids) doc->manager.deleteTransactionById(*doc->months, id, step.undoScript, step.redoScript);
    doc->recalculateAll();
    doc->setAllFlags();
    doc->UpdateAllViews();
    doc->waitForSaves();
    settle();
  }

  // A click on the control's client point, pressing the modifier meanwhile.
  void clickAt(wxWindow* window, wxPoint at, int modifier = 0) {
    input.MouseMove(window->ClientToScreen(at));
    settle();
    if (modifier != 0) input.KeyDown(modifier);
    input.MouseClick();
    if (modifier != 0) input.KeyUp(modifier);
    settle();
  }
  void clickRow(SearchResultList* list, int row, int modifier = 0) {
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    clickAt(list, wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2), modifier);
  }
  void press(int key, int modifiers = wxMOD_NONE) {
    input.Char(key, modifiers);
    settle();
  }
  std::string dayOf(int id) {
    const CDay* day = doc->manager.findTransactionDay(*doc->months, id);
    return day == nullptr ? "gone" : std::to_string(day->date.month) + "/" + std::to_string(day->date.day);
  }

  CMainFrame* frame = nullptr;
  CFintrelDoc* doc = nullptr;
  CDay* monday = nullptr;
  CDateParts mondayDate;
  std::vector<int> ids;
  wxUIActionSimulator input;
};

TEST_F(SearchDialogWindowTest, SearchDeleteUndoAndTheBatchSheetOverTheMainWindow) {
  const CTime wednesday(CTime(mondayDate.year, mondayDate.month, mondayDate.day, 12, 0, 0).getTime() + 2 * 24 * 3600);
  const std::string wednesdayText = std::to_string(wednesday.getMonth()) + "/" + std::to_string(wednesday.getDay());
  bool finished = false;

  whenShown<CDialogSearchWindow>([&](CDialogSearchWindow& dialog) {
    // A failed step closes the dialog, so that the command returns.
    auto require = [&dialog](bool holds, const char* what) {
      if (!holds) {
        ADD_FAILURE() << what;
        dialog.EndModal(wxID_CANCEL);
      }
      return holds;
    };
    auto* nameFilter = control<wxCheckBox>(&dialog, CDialogSearchWindow::ID_NAME_FILTER);
    auto* name = control<NameHistoryField>(&dialog, CDialogSearchWindow::ID_NAME);
    auto* amountFilter = control<wxCheckBox>(&dialog, CDialogSearchWindow::ID_AMOUNT_FILTER);
    auto* amount = control<wxTextCtrl>(&dialog, CDialogSearchWindow::ID_AMOUNT);
    auto* results = control<SearchResultList>(&dialog, CDialogSearchWindow::ID_RESULTS);
    if (nameFilter == nullptr || name == nullptr || amountFilter == nullptr || amount == nullptr || results == nullptr) {
      ADD_FAILURE() << "controls missing";
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    EXPECT_EQ(results->GetItemCount(), 0) << "nothing is searched on opening";
    EXPECT_FALSE(name->IsEnabled());

    // The name filter on, a name typed in capitals, Enter.
    clickAt(nameFilter, wxPoint(8, nameFilter->GetClientSize().y / 2));
    if (!require(nameFilter->GetValue(), "nameFilter->GetValue()")) return;
    if (!require(name->IsEnabled(), "name->IsEnabled()")) return;
    clickAt(name, wxPoint(10, name->GetClientSize().y / 2));
    input.Text("SEARCHTEST");
    settle();
    press(WXK_RETURN);
    if (!require(results->GetItemCount() == 3, "results->GetItemCount() == 3")) return;
    EXPECT_EQ(name->GetValue(), "searchtest") << "the name box shows the folded text";
    EXPECT_EQ(results->GetItemText(0, 3), "Searchtest one");

    // The select-all box cycles checked, indeterminate (rows kept), unchecked (rows cleared).
    auto* allAccounts = control<wxCheckBox>(&dialog, CDialogSearchWindow::ID_ALL_ACCOUNTS);
    auto* accounts = control<CKyListCtrl>(&dialog, CDialogSearchWindow::ID_ACCOUNTS);
    if (!require(allAccounts != nullptr && accounts != nullptr, "select-all box")) return;
    const std::vector<wxCheckBoxState> cycle = {wxCHK_UNDETERMINED, wxCHK_UNCHECKED, wxCHK_CHECKED};
    const std::vector<int> rowChecks = {1, 0, 1};
    for (size_t click = 0; click < cycle.size(); ++click) {
      clickAt(allAccounts, wxPoint(8, allAccounts->GetClientSize().y / 2));
      EXPECT_EQ(allAccounts->Get3StateValue(), cycle[click]) << click;
      EXPECT_EQ(accounts->getCheck(0), rowChecks[click]) << click;
    }

    // Delete in the amount field takes a character there and no result.
    clickAt(amountFilter, wxPoint(8, amountFilter->GetClientSize().y / 2));
    if (!require(amount->IsEnabled(), "amount->IsEnabled()")) return;
    clickAt(amount, wxPoint(10, amount->GetClientSize().y / 2));
    input.Text("12");
    settle();
    press(WXK_HOME);
    press(WXK_DELETE);
    EXPECT_EQ(amount->GetValue(), "2");
    EXPECT_EQ(results->GetItemCount(), 3);
    // A text that is no amount is marked, Search is disabled, and Enter finds nothing new.
    wxWindow* amountMark = dialog.FindWindow(CDialogSearchWindow::ID_AMOUNT_MARK);
    wxWindow* search = dialog.FindWindow(CDialogSearchWindow::ID_SEARCH);
    if (!require(amountMark != nullptr && search != nullptr, "amount marker and Search")) return;
    EXPECT_FALSE(amountMark->IsShown());
    input.Text("x");
    settle();
    EXPECT_EQ(amount->GetValue(), "x2");
    EXPECT_TRUE(amountMark->IsShown());
    EXPECT_FALSE(search->IsEnabled());
    fintrel::test::settle(&dialog);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(&dialog, "amount").empty());
    press(WXK_RETURN);
    EXPECT_EQ(results->GetItemCount(), 3);
    press(WXK_HOME);
    press(WXK_DELETE);
    EXPECT_EQ(amount->GetValue(), "2");
    EXPECT_FALSE(amountMark->IsShown());
    EXPECT_TRUE(search->IsEnabled());
    clickAt(amountFilter, wxPoint(8, amountFilter->GetClientSize().y / 2));
    if (!require(!(amountFilter->GetValue()), "!(amountFilter->GetValue())")) return;

    // Two results selected by clicks, then Delete with the list focused.
    clickRow(results, 0);
    clickRow(results, 2, WXK_CONTROL);
    EXPECT_EQ(results->GetSelectedItemCount(), 2);
    EXPECT_TRUE(dialog.FindWindow(CDialogSearchWindow::ID_DELETE)->IsEnabled());
    fintrel::test::settle(&dialog);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(&dialog).empty());
    press(WXK_DELETE);
    if (!require(results->GetItemCount() == 1, "results->GetItemCount() == 1")) return;
    EXPECT_EQ(results->GetItemText(0, 3), "Searchtest two");
    EXPECT_EQ(dayOf(ids[0]), "gone");

    // Ctrl+Z in the dialog brings both back.
    press('Z', wxMOD_CONTROL);
    if (!require(results->GetItemCount() == 3, "results->GetItemCount() == 3")) return;
    EXPECT_NE(dayOf(ids[0]), "gone");

    // A double click on the first result opens the sheet.
    clickRow(results, 0);
    // Runs after this step has returned: what it uses of the step is copied.
    whenShown<CKSPropertySheet>([&, results, search = &dialog](CKSPropertySheet& sheet) {
      wxBookCtrlBase* book = sheet.bookCtrl();
      EXPECT_EQ(book->GetPageCount(), 2u);
      fintrel::test::settle(&sheet);
      EXPECT_FALSE(fintrel::test::saveTestScreenshot(&sheet, "general").empty());
      book->SetSelection(1);
      wxWindow* page = book->GetPage(1);
      auto* toWeekday = control<wxRadioButton>(page, CGEditMoveDialogWindow::ID_TO_WEEKDAY);
      auto* weekday = control<wxChoice>(page, CGEditMoveDialogWindow::ID_WEEKDAY);
      if (toWeekday == nullptr || weekday == nullptr) {
        ADD_FAILURE() << "move page controls missing";
        sheet.EndModal(wxID_CANCEL);
        return;
      }
      EXPECT_FALSE(weekday->IsEnabled());
      fintrel::test::pick(toWeekday);
      EXPECT_TRUE(weekday->IsEnabled());
      fintrel::test::choose(weekday, 3);  // Wednesday
      fintrel::test::settle(&sheet);
      EXPECT_FALSE(fintrel::test::saveTestScreenshot(&sheet, "date").empty());
      fintrel::test::click(sheet.FindWindow(wxID_OK));
      // Back in the search dialog once the sheet has closed.
      whenGone<CKSPropertySheet>([&, results, search] {
        EXPECT_EQ(dayOf(ids[0]), wednesdayText);
        EXPECT_EQ(results->GetItemCount(), 3);
        EXPECT_EQ(results->GetSelectedItemCount(), 1) << "the former selection mark";
        finished = true;
        fintrel::test::click(search->FindWindow(wxID_CANCEL));
      });
    });
    wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
    wxWindow* rows = results->rowsWindow();
    if (!require(rows != nullptr, "rows != nullptr")) return;
    doubleClick.SetEventObject(rows);
    wxPostEvent(rows->GetEventHandler(), doubleClick);
  });

  const size_t stepsBefore = doc->undoList.size();
  ASSERT_TRUE(frame->dispatchCommand(fintrel::command::Search));
  EXPECT_TRUE(finished);
  // The confirmed sheet reached the document's undo list; the undone delete did not.
  ASSERT_EQ(doc->undoList.size(), stepsBefore + 1);
  doc->undo();
  EXPECT_EQ(dayOf(ids[0]), std::to_string(mondayDate.month) + "/" + std::to_string(mondayDate.day));
  doc->redoList.clear();
}

}  // namespace
