// The program's date field in the windows that have one, with real keys on the virtual display
// (without a window manager they go to the window under the pointer): it shows and takes the date
// in the order of the interface language, refuses a text that is no day of its range without
// reverting it, comes back into the Tab order once enabled, takes its label's letter and drops a
// calendar down by keyboard.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/services/CTime.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyDatePopup.h"
#include "gui/controls/CKyMonthPicker.h"
#include "gui/dialogs/CDetailTransactionDlgWindow.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"
#include "gui/dialogs/CPagePropertiesWindow.h"
#include "journey/JourneyFingerprint.h"

namespace {

namespace cmd = fintrel::command;
using fintrel::test::control;
using fintrel::test::saveTestScreenshot;
using fintrel::test::shownDialog;

CFintrelApp& app() { return wxGetApp(); }
CFintrelDoc& doc() { return *app().document(); }
CMainFrame& frame() { return *app().mainFrame(); }

using fintrel::test::holdsFocus;
using fintrel::test::pointAt;
using fintrel::test::pressKey;
using fintrel::test::waitFor;

// Types text into the field's own text as a user does, replacing what it held, then leaves the
// field with Tab.
void typeAndLeave(CKyDateField* field, const char* text) {
  wxTextCtrl* entry = field->textField();
  pointAt(entry);
  entry->SetFocus();
  entry->SelectAll();
  if (!waitFor([entry] { return holdsFocus(entry); }, "the date field to take the focus")) return;
  wxUIActionSimulator().Text(text);
  pressKey(WXK_TAB);
  waitFor([entry] { return !holdsFocus(entry); }, "Tab to leave the date field");
}

std::string ymd(const wxDateTime& date) { return date.IsValid() ? date.Format("%Y-%m-%d").ToStdString() : "none"; }

// A day of the plan whose day (1) and month differ and are both below 13, so that reading it in
// the other order gives another day: the 1st of the plan's first month after January.
struct PlanDay {
  int year = 0;
  int month = 0;
  std::string german() const { return wxString::Format("01.%02d.%d", month, year).ToStdString(); }
  std::string english() const { return wxString::Format("%02d/01/%d", month, year).ToStdString(); }
  std::string iso() const { return wxString::Format("%d-%02d-01", year, month).ToStdString(); }
};

PlanDay dayInPlan() {
  const CTime start = doc().project->startDate;
  PlanDay day{start.getYear(), start.getMonth() + 1};
  if (day.month > 12) day = {day.year + 1, 1};
  if (day.month == 1) day.month = 2;
  return day;
}

// Runs step on the sheet once its modal loop runs; step closes it.
template <typename Step>
void onSheet(Step step) {
  wxTheApp->CallAfter([step] {
    auto* sheet = shownDialog<CKSPropertySheet>();
    if (sheet == nullptr) {
      ADD_FAILURE() << "no sheet";
      return;
    }
    step(sheet);
  });
}

// The repeat page with a series chosen, so that its range is enabled.
CPageCNTRepeatWindow* repeatPageWithRange(CKSPropertySheet* sheet) {
  sheet->bookCtrl()->SetSelection(1);
  auto* page = dynamic_cast<CPageCNTRepeatWindow*>(sheet->bookCtrl()->GetPage(1));
  if (page == nullptr) return nullptr;
  fintrel::test::pick(control<wxRadioButton>(page, CPageCNTRepeatWindow::ID_EVERY_N_DAYS));
  sheet->Raise();
  auto* start = control<CKyDateField>(page, CPageCNTRepeatWindow::ID_START);
  waitFor([page, start] { return page->IsShownOnScreen() && start != nullptr && start->IsEnabled(); },
          "the repeat page to show an enabled range");
  return page;
}

class DateFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fintrel::test::waitUntilShown(&frame()));
    frame().Raise();
  }
  void TearDown() override { app().setLanguage(0); }
};

TEST_F(DateFieldTest, TheRepeatPageTakesGermanDatesInGermanOrderAndRefusesABadOneVisibly) {
  app().setLanguage(1);
  const PlanDay day = dayInPlan();
  bool checked = false;
  onSheet([&](CKSPropertySheet* sheet) {
    checked = true;
    CPageCNTRepeatWindow* page = repeatPageWithRange(sheet);
    auto* start = page != nullptr ? control<CKyDateField>(page, CPageCNTRepeatWindow::ID_START) : nullptr;
    if (start == nullptr) {
      ADD_FAILURE() << "the repeat page has no date field";
      sheet->EndModal(wxID_CANCEL);
      return;
    }
    // Shown day first, two digits each, as the German calendar writes dates.
    const wxDateTime shown = start->GetValue();
    EXPECT_EQ(start->textField()->GetValue(), shown.Format("%d.%m.%Y"));

    typeAndLeave(start, day.german().c_str());
    EXPECT_EQ(ymd(start->GetValue()), day.iso());
    EXPECT_EQ(start->textField()->GetValue().ToStdString(), day.german());
    EXPECT_FALSE(start->isMarked());

    // No day: marked, the text stays as typed, the value stays, and the sheet cannot be confirmed.
    typeAndLeave(start, "31.02.2027");
    EXPECT_TRUE(start->isMarked());
    EXPECT_EQ(start->textField()->GetValue(), "31.02.2027");
    EXPECT_EQ(ymd(start->GetValue()), day.iso());
    EXPECT_FALSE(start->textField()->GetToolTipText().empty());
    saveTestScreenshot(sheet, "refused");
    EXPECT_FALSE(sheet->Validate());
    // A day outside the plan is refused the same way.
    typeAndLeave(start, "01.01.1999");
    EXPECT_TRUE(start->isMarked());
    EXPECT_EQ(ymd(start->GetValue()), day.iso());

    // Mended, the mark goes and the sheet may be confirmed.
    typeAndLeave(start, day.german().c_str());
    EXPECT_FALSE(start->isMarked());
    EXPECT_TRUE(sheet->Validate());
    saveTestScreenshot(sheet);
    sheet->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::NewTransaction));
  EXPECT_TRUE(checked);
}

TEST_F(DateFieldTest, EnglishKeepsItsOrderAndTheCalendarDropsDownByKeyboard) {
  const PlanDay day = dayInPlan();
  bool checked = false;
  onSheet([&](CKSPropertySheet* sheet) {
    checked = true;
    CPageCNTRepeatWindow* page = repeatPageWithRange(sheet);
    auto* start = page != nullptr ? control<CKyDateField>(page, CPageCNTRepeatWindow::ID_START) : nullptr;
    if (start == nullptr) {
      ADD_FAILURE() << "the repeat page has no date field";
      sheet->EndModal(wxID_CANCEL);
      return;
    }
    EXPECT_EQ(start->textField()->GetValue(), start->GetValue().Format("%m/%d/%Y"));
    typeAndLeave(start, day.english().c_str());
    EXPECT_EQ(ymd(start->GetValue()), day.iso());
    EXPECT_EQ(start->textField()->GetValue().ToStdString(), day.english());
    saveTestScreenshot(sheet);

    // The range was disabled when the page opened: Shift+Tab from "End By" goes back into Start.
    auto* endBy = control<wxRadioButton>(page, CPageCNTRepeatWindow::ID_END_BY);
    pointAt(endBy);
    endBy->SetFocus();
    waitFor([endBy] { return holdsFocus(endBy); }, "End By to take the focus");
    pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(waitFor([start] { return holdsFocus(start); }, "Shift+Tab to reach Start"));

    // Alt+Down opens the calendar on the field's day; Right and Enter pick the day after.
    int changes = 0;
    start->Bind(wxEVT_DATE_CHANGED, [&changes](wxDateEvent& event) {
      ++changes;
      event.Skip();
    });
    pointAt(start->textField());
    start->textField()->SetFocus();
    waitFor([start] { return holdsFocus(start->textField()); }, "Start to take the focus");
    pressKey(WXK_DOWN, wxMOD_ALT);
    ASSERT_TRUE(waitFor([start] { return start->calendar() != nullptr && start->calendar()->IsShownOnScreen(); },
                        "Alt+Down to drop the calendar down"));
    CKyDatePopup* calendar = start->calendar();
    EXPECT_EQ(calendar->picker()->highlighted(), CDateParts(day.year, day.month, 1));
    saveTestScreenshot(calendar, "calendar");
    pressKey(WXK_RIGHT);
    pressKey(WXK_RETURN);
    EXPECT_TRUE(waitFor([calendar] { return !calendar->IsShown(); }, "Enter to close the calendar"));
    EXPECT_EQ(ymd(start->GetValue()), wxString::Format("%d-%02d-02", day.year, day.month).ToStdString());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(holdsFocus(start));
    sheet->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::NewTransaction));
  EXPECT_TRUE(checked);
}

TEST_F(DateFieldTest, TheSearchsPeriodFieldsComeBackIntoTheTabOrderOnceEnabled) {
  app().setLanguage(1);
  bool checked = false;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDialogSearchWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no search";
      return;
    }
    checked = true;
    using W = CDialogSearchWindow;
    auto* period = control<wxCheckBox>(dialog, W::ID_PERIOD_FILTER);
    auto* first = control<CKyDateField>(dialog, W::ID_FIRST_DAY);
    auto* last = control<CKyDateField>(dialog, W::ID_LAST_DAY);
    if (period == nullptr || first == nullptr || last == nullptr) {
      ADD_FAILURE() << "the search has no date fields";
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    dialog->Raise();
    EXPECT_FALSE(first->IsEnabled());
    // Ticked by Space: the period's fields are enabled and Tab goes on into the first of them.
    pointAt(period);
    period->SetFocus();
    waitFor([period] { return holdsFocus(period); }, "the period's box to take the focus");
    pressKey(WXK_SPACE);
    ASSERT_TRUE(waitFor([first] { return first->IsEnabled(); }, "Space to enable the period's fields"));
    pressKey(WXK_TAB);
    EXPECT_TRUE(waitFor([first] { return holdsFocus(first->textField()); }, "Tab to reach the period's first day"));

    const PlanDay day = dayInPlan();
    typeAndLeave(first, day.german().c_str());
    EXPECT_EQ(ymd(first->GetValue()), day.iso());
    saveTestScreenshot(dialog);

    // A refused text outlives the window showing its filters again after another one changed.
    typeAndLeave(first, "45.45.2027");
    auto* types = control<wxCheckBox>(dialog, W::ID_TYPE_FILTER);
    types->SetValue(!types->GetValue());
    wxCommandEvent toggled(wxEVT_CHECKBOX, types->GetId());
    toggled.SetEventObject(types);
    types->ProcessWindowEvent(toggled);
    EXPECT_TRUE(first->isMarked());
    EXPECT_EQ(first->textField()->GetValue(), "45.45.2027");
    EXPECT_EQ(ymd(first->GetValue()), day.iso());
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::Search));
  EXPECT_TRUE(checked);
}

TEST_F(DateFieldTest, TheDayDialogsDateLabelTakesItsLetterToTheDateField) {
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  bool checked = false;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDetailTransactionDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no day dialog";
      return;
    }
    checked = true;
    auto* date = control<CKyDateField>(dialog, CDetailTransactionDlgWindow::ID_DATE);
    dialog->Raise();
    pointAt(dialog);
    wxWindow* list = dialog->FindWindow(CDetailTransactionDlgWindow::ID_LIST);
    list->SetFocus();
    waitFor([list] { return holdsFocus(list); }, "the list to take the focus");
    EXPECT_TRUE(date != nullptr && fintrel::test::altLetterFocuses(dialog, 'd', date->textField()));
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::ShowTransactions));
  EXPECT_TRUE(checked);
}

TEST_F(DateFieldTest, ARefusedDateAddsNoPriceOnTheCapitalSheet) {
  bool checked = false;
  onSheet([&](CKSPropertySheet* sheet) {
    checked = true;
    using P = CPagePropertiesWindow;
    sheet->bookCtrl()->SetSelection(1);
    auto* page = dynamic_cast<P*>(sheet->bookCtrl()->GetPage(1));
    auto* date = page != nullptr ? control<CKyDateField>(page, P::ID_DATE) : nullptr;
    if (date == nullptr) {
      ADD_FAILURE() << "the properties page has no date field";
      sheet->EndModal(wxID_CANCEL);
      return;
    }
    control<wxTextCtrl>(page, P::ID_NAME)->SetValue("Shed");
    fintrel::test::click(page->FindWindow(P::ID_CREATE));
    page->propertyList()->selectItem(page->propertyList()->getItemCount() - 1);
    control<wxTextCtrl>(page, P::ID_PRICE)->SetValue("900");
    date->textField()->SetValue("12/40/2026");
    fintrel::test::click(page->FindWindow(P::ID_ADD_PRICE));
    EXPECT_TRUE(date->isMarked());
    EXPECT_EQ(page->priceList()->getItemCount(), 0);
    date->textField()->SetValue("12/04/2026");
    fintrel::test::click(page->FindWindow(P::ID_ADD_PRICE));
    EXPECT_FALSE(date->isMarked());
    EXPECT_EQ(page->priceList()->getItemCount(), 1);
    sheet->EndModal(wxID_OK);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::CapitalSheet));
  EXPECT_TRUE(checked);
  doc().waitForSaves();
}

TEST_F(DateFieldTest, ARefusedDateWritesNoTransactionFromTheDayDialog) {
  bool checked = false;
  const std::string before = fintrel::journey::planFingerprint();
  wxTheApp->CallAfter([&] {
    using W = CDetailTransactionDlgWindow;
    auto* dialog = shownDialog<W>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no day dialog";
      return;
    }
    checked = true;
    auto* date = control<CKyDateField>(dialog, W::ID_DATE);
    control<wxTextCtrl>(dialog, W::ID_NAME)->SetValue("Lunch");
    control<wxTextCtrl>(dialog, W::ID_AMOUNT)->SetValue("12");
    // New with a date that is none.
    date->textField()->SetValue("12/40/2026");
    fintrel::test::click(dialog->FindWindow(W::ID_NEW));
    EXPECT_TRUE(date->isMarked());
    EXPECT_EQ(fintrel::journey::planFingerprint(), before) << "New wrote with the date shown before";
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::ShowTransactions));
  EXPECT_TRUE(checked);
  EXPECT_EQ(fintrel::journey::planFingerprint(), before);
}

}  // namespace
