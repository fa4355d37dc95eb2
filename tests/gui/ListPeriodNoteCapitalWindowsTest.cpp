// The shopping list, the calendar period, the day note, the reminders and the capital sheet as the
// program opens them from its commands and keys: each window is driven through the events its
// controls send, photographed and closed; what it changed in the plan is taken back afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CProperty.h"
#include "core/model/CReminderTime.h"
#include "core/model/CShoppingItem.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/calendar/CMainView.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/CDlgCalendarPeriodWindow.h"
#include "gui/dialogs/CDlgNotesWindow.h"
#include "gui/dialogs/CDlgRemindsWindow.h"
#include "gui/dialogs/CDlgShopingListWindow.h"
#include "gui/dialogs/CPagePropertiesWindow.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace {

namespace cmd = fintrel::command;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::shownDialog;
using fintrel::test::testScreenshot;

CFintrelDoc& doc() { return *wxGetApp().document(); }
CMainFrame& frame() { return *wxGetApp().mainFrame(); }

// A key as the frame's key hook sees it first.
void pressKey(const fintrel::KeyStroke& keys) { fintrel::test::sendToKeyHook(frame(), keys); }

// Runs check on the dialog of that class once its modal loop runs; the dialog is closed by check.
template <typename Dialog, typename Check>
void whenShown(Check check) {
  // The queued call runs when the event loop next turns, which is inside the dialog's modal loop.
  // So whenShown has to come before the command or key that opens the dialog, and that command
  // returns only after check has closed it.
  wxTheApp->CallAfter([check] {
    auto* dialog = shownDialog<Dialog>();
    // Without a dialog of this class there is nothing to check; the failure is recorded and the
    // call ends before the null pointer is used.
    if (dialog == nullptr) {
      ADD_FAILURE() << "the dialog did not open";
      return;
    }
    check(dialog);
  });
}

// SetValue replaces the whole text and sends the text event, which ChangeValue would not. The
// dialog's handlers thus run as they do after typing, and its marks and buttons follow.
void typeText(wxTextCtrl* field, const wxString& text) { field->SetValue(text); }

TEST(ListPeriodNoteCapitalWindowsTest, TheShoppingListAddsTicksAndHidesItems) {
  whenShown<CDlgShopingListWindow>([](CDlgShopingListWindow* dialog) {
    using W = CDlgShopingListWindow;
    auto* name = control<wxTextCtrl>(dialog, W::ID_NAME);
    auto* hide = control<wxCheckBox>(dialog, W::ID_HIDE_CHECKED);
    CKyListCtrl* list = dialog->list();
    ASSERT_TRUE(name != nullptr && hide != nullptr);
    // An item needs a name, so New is off while the dialog has just opened.
    EXPECT_FALSE(dialog->FindWindow(W::ID_NEW)->IsEnabled());
    for (const char* item : {"Apples", "Bread"}) {
      typeText(name, item);
      click(dialog->FindWindow(W::ID_NEW));
    }
    // Two rows after two additions: the test counts on a shopping list that is empty at the start.
    ASSERT_EQ(list->getItemCount(), 2);
    EXPECT_EQ(list->getItemText(0, 2), "Apples");
    // A price that is no amount: marked, and New waits.
    auto* price = control<wxTextCtrl>(dialog, W::ID_PRICE);
    typeText(price, "12abc");
    EXPECT_TRUE(dialog->FindWindow(W::ID_PRICE_MARK)->IsShown());
    EXPECT_FALSE(dialog->FindWindow(W::ID_NEW)->IsEnabled());
    // Only the field at fault is marked; the name stays unmarked.
    EXPECT_FALSE(dialog->FindWindow(W::ID_NAME_MARK)->IsShown());
    typeText(price, "");
    EXPECT_FALSE(dialog->FindWindow(W::ID_PRICE_MARK)->IsShown());
    // An empty price is allowed; only text that is no amount holds New back.
    EXPECT_TRUE(dialog->FindWindow(W::ID_NEW)->IsEnabled());
    // Ticked, it moves below the open item and turns grey.
    list->setCheck(0, true);
    EXPECT_EQ(list->getItemText(0, 2), "Bread");
    EXPECT_EQ(list->getItemText(1, 2), "Apples");
    // The tick has moved with its item: the list is sorted again at once, so a row number from
    // before the tick now means another item.
    EXPECT_EQ(list->getCheck(1), 1);
    EXPECT_EQ(list->model().cellColors(1, 2, {}).text, doc().settings->fourthTextColor);
    // With no row selected, the picture shows the rows in their own colours.
    list->selectItem(-1);
    testScreenshot(dialog);
    hide->SetValue(true);
    // Setting a check box from code sends no event, so the one a click would send is built here,
    // with 1 for ticked, and given to the box's handler.
    wxCommandEvent toggled(wxEVT_CHECKBOX, W::ID_HIDE_CHECKED);
    toggled.SetEventObject(hide);
    toggled.SetInt(1);
    hide->GetEventHandler()->ProcessEvent(toggled);
    ASSERT_EQ(list->getItemCount(), 1);
    EXPECT_EQ(list->getItemText(0, 2), "Bread");
    // Cancel closes the window without dropping the items, as the count after the command shows.
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const size_t itemsBefore = doc().shoppingItems.size();
  EXPECT_TRUE(frame().dispatchCommand(cmd::ShoppingList));
  EXPECT_EQ(doc().shoppingItems.size(), itemsBefore + 2);
  // The list's steps stay with it; the items are taken out again here.
  ASSERT_TRUE(doc().runUserAction([](CJournalPair& step) {
    // For each name the list is searched and the first match deleted by its id, both deletions in
    // one user action.
    for (const std::u16string name : {u"Apples", u"Bread"})
      for (const CShoppingItem& item : doc().shoppingItems)
        if (item.name == name) {
          doc().manager.deleteShoppingItem(doc().shoppingItems, item.id, step.undoScript, step.redoScript);
          // The deletion changes the very list this loop walks, so the loop has to end here and
          // not step on from a removed item.
          break;
        }
  }));
  EXPECT_EQ(doc().shoppingItems.size(), itemsBefore);
  // The dialog's additions and the deletion above are all forgotten, so that no later undo brings
  // the items back.
  doc().undoList.clear();
}

TEST(ListPeriodNoteCapitalWindowsTest, EachLabelOfTheShoppingListTakesTheKeysToItsOwnField) {
  whenShown<CDlgShopingListWindow>([](CDlgShopingListWindow* dialog) {
    using W = CDlgShopingListWindow;
    dialog->Raise();
    // The focus starts in the list and outside all four fields, so even the first letter has to
    // move it.
    dialog->list()->SetFocus();
    fintrel::test::settle(dialog);
    // The text fields: the toolkit does not tell which drop-down holds the focus.
    for (const auto& [letter, field] : {std::pair{'a', W::ID_NAME}, std::pair{'s', W::ID_SHOP},
                                        std::pair{'o', W::ID_COMMENTS}, std::pair{'p', W::ID_PRICE}})
      EXPECT_TRUE(fintrel::test::altLetterFocuses(dialog, letter, dialog->FindWindow(field))) << "Alt+" << letter;
    click(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::ShoppingList));
}

TEST(ListPeriodNoteCapitalWindowsTest, CtrlIAppliesAShorterPeriod) {
  const CTime startBefore = doc().project->startDate;
  const CTime finishBefore = doc().project->finishDate;
  // Year times 12 plus month numbers the months in one row, so dates in different years compare
  // correctly. The plan must span more than one month, or it could not be made a month shorter.
  ASSERT_LT(startBefore.getMonth() + startBefore.getYear() * 12, finishBefore.getMonth() + finishBefore.getYear() * 12);
  whenShown<CDlgCalendarPeriodWindow>([startBefore, finishBefore](CDlgCalendarPeriodWindow* dialog) {
    EXPECT_EQ(dialog->startPicker()->year(), startBefore.getYear());
    EXPECT_EQ(dialog->startPicker()->month(), startBefore.getMonth());
    EXPECT_EQ(dialog->finishPicker()->month(), finishBefore.getMonth());
    testScreenshot(dialog);
    // One of the two months taken off makes the count start at 0, so that division and remainder
    // split it cleanly; the other is the shortening. January 2026 gives 24312 + 1 - 2 = 24311,
    // which is year 2025 and remainder 11, so month 12.
    const int finish = finishBefore.getYear() * 12 + finishBefore.getMonth() - 2;  // a month earlier
    dialog->finishPicker()->setMonth(finish / 12, finish % 12 + 1);
    click(dialog->FindWindow(wxID_OK));
  });
  // The first flag stands for Ctrl. The call comes back after the dialog has closed, so the new
  // period can be read right away.
  pressKey({true, false, false, fintrel::AcceleratorKey::Letter, 'I'});
  const CTime finishAfter = doc().project->finishDate;
  // Both sides count with months from 1, so one month less is simply - 1 here.
  EXPECT_EQ(finishAfter.getYear() * 12 + finishAfter.getMonth(),
            finishBefore.getYear() * 12 + finishBefore.getMonth() - 1);
  // The shortened plan still runs into the last hour of its final day and does not stop at that
  // day's midnight.
  EXPECT_EQ(finishAfter.getHour(), 23);
  doc().undo();
  const CTime finishUndone = doc().project->finishDate;
  // The undone finish is compared by year, month and day, without the time of day.
  EXPECT_EQ((std::vector<int>{finishUndone.getYear(), finishUndone.getMonth(), finishUndone.getDay()}),
            (std::vector<int>{finishBefore.getYear(), finishBefore.getMonth(), finishBefore.getDay()}));
  doc().waitForSaves();
}

// GTK's spin control made letters its lowest year, 1971: OK then moved the plan's start back decades.
TEST(ListPeriodNoteCapitalWindowsTest, AYearFieldWithoutAYearOfTheRangeIsMarkedAndRefusesOk) {
  const CTime startBefore = doc().project->startDate;
  const CTime finishBefore = doc().project->finishDate;
  whenShown<CDlgCalendarPeriodWindow>([startBefore](CDlgCalendarPeriodWindow* dialog) {
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    MonthYearPicker* start = dialog->startPicker();
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_FALSE(start->yearMarker()->IsShown());
    // Letters, digits mixed with a letter, a year before and a year after the range, a blank and
    // nothing at all: each must be refused in the same way.
    for (const char* text : {"abcd", "20x4", "1850", "2031", " ", ""}) {
      SCOPED_TRACE(text);
      typeText(start->yearField(), text);
      EXPECT_TRUE(start->yearMarker()->IsShown());
      EXPECT_FALSE(ok->IsEnabled());
      click(ok);  // as Enter would
      // Still modal means that the click did not close the dialog.
      EXPECT_TRUE(dialog->IsModal());
    }
    testScreenshot(dialog);
    // A valid year must clear the mark and give OK back, or one mistake would block the dialog for
    // good.
    typeText(start->yearField(), wxString::Format("%d", startBefore.getYear()));
    EXPECT_FALSE(start->yearMarker()->IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_EQ(start->year(), startBefore.getYear());
    click(dialog->FindWindow(wxID_CANCEL));
  });
  pressKey({true, false, false, fintrel::AcceleratorKey::Letter, 'I'});
  // Compared to the exact moment, since a cancelled dialog must leave the plan untouched.
  EXPECT_EQ(doc().project->startDate.getTime(), startBefore.getTime());
  EXPECT_EQ(doc().project->finishDate.getTime(), finishBefore.getTime());
}

TEST(ListPeriodNoteCapitalWindowsTest, AltNWritesTheNoteAndTheIconShowsIt) {
  auto* view = dynamic_cast<CMainView*>(frame().panes()[1]);
  ASSERT_NE(view, nullptr);
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  // The day must start without a note: the test compares the icon's pixels without and with one.
  ASSERT_TRUE(day->note.empty());
  const CDayPlace* cell = nullptr;
  for (const CDayPlace& place : view->painter().cells)
    if (place.kind == fintrel::CalendarCell::MonthDay && place.dayOfMonth == doc().shownDay) cell = &place;
  ASSERT_NE(cell, nullptr);
  // A copy of the rectangle, so the later steps do not depend on the painter's cells staying as
  // they are while the note is written.
  const fintrel::CellRect icon = cell->geometry.noteIconRect;
  // Pending paints are done before the first picture, so that they do not count as a change of the
  // icon.
  fintrel::test::settle(view);
  const wxImage before = fintrel::test::screenImage(view);

  whenShown<CDlgNotesWindow>([](CDlgNotesWindow* dialog) {
    dialog->text()->SetValue("Dentist at 10\nBring the card");
    testScreenshot(dialog);
    // The window keeps what was written even when it is closed with Cancel; the note is checked
    // after the key returns.
    click(dialog->FindWindow(wxID_CANCEL));
  });
  pressKey({false, true, false, fintrel::AcceleratorKey::Letter, 'N'});
  EXPECT_EQ(doc().currentDay()->note, u"Dentist at 10\nBring the card");

  fintrel::test::settle(view);
  const wxImage after = fintrel::test::screenImage(view);
  ASSERT_TRUE(before.IsOk() && after.IsOk());
  int x0 = 0, y0 = 0;
  // The cell's rectangle is in the coordinates of the whole calendar, while the picture shows the
  // scrolled window: an icon at y = 300 is at 180 once the view is scrolled down by 120.
  view->CalcScrolledPosition(icon.x, icon.y, &x0, &y0);
  int changed = 0;
  // The rectangle is cut to the picture, as part of the icon may be scrolled out of sight: with y0
  // = -5 the rows start at 0.
  for (int y = std::max(0, y0); y < std::min(after.GetHeight(), y0 + icon.height); ++y)
    for (int x = std::max(0, x0); x < std::min(after.GetWidth(), x0 + icon.width); ++x)
      if (before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
          before.GetBlue(x, y) != after.GetBlue(x, y))
        ++changed;
  // One differing pixel is enough; the test does not fix how the icon has to look.
  EXPECT_GT(changed, 0) << "the note icon looks as before";
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(&frame(), "calendar").empty());

  doc().undo();
  EXPECT_TRUE(doc().currentDay()->note.empty());
  doc().waitForSaves();
}

TEST(ListPeriodNoteCapitalWindowsTest, TheRemindersListTheirTransactions) {
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  int id = 0;
  ASSERT_TRUE(doc().runUserAction([&](CJournalPair& step) {
    // The id returned here is what ties the reminder below to its transaction.
    id = doc().manager.insertTransaction(day, CTime(day->date.year, day->date.month, day->date.day, 8, 30, 0),
                                         u"Rent", 1, &doc().accounts.front(), nullptr, nullptr, 750.0, nullptr, false,
                                         u"", doc().months, 0, step.undoScript, step.redoScript, true);
  }));
  CReminderTime reminder;
  reminder.transactionId = id;
  reminder.year = day->date.year;
  reminder.month = day->date.month;
  reminder.day = day->date.day;
  reminder.hour = 8;
  reminder.minute = 30;
  // The reminder is put in directly, without a user action, so undo knows nothing of it.
  doc().reminders.push_back(reminder);
  whenShown<CDlgRemindsWindow>([](CDlgRemindsWindow* dialog) {
    ASSERT_EQ(dialog->list()->getItemCount(), 1);
    // The reminder itself holds no name; the window finds it through the transaction's id.
    EXPECT_EQ(dialog->list()->getItemText(0, 3), "Rent");
    testScreenshot(dialog);
    click(dialog->FindWindow(CDlgRemindsWindow::ID_X));  // does nothing
    click(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::Reminders));
  // Cleared by hand, and before the undo, so that no reminder is left pointing at a transaction
  // that is gone.
  doc().reminders.clear();
  doc().undo();
  doc().waitForSaves();
}

TEST(ListPeriodNoteCapitalWindowsTest, TheCapitalSheetShowsACreatedPropertyWithAPrice) {
  const size_t propertiesBefore = doc().properties.size();
  whenShown<CKSPropertySheet>([propertiesBefore](CKSPropertySheet* sheet) {
    wxBookCtrlBase* book = sheet->bookCtrl();
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_TRUE(sheet->GetTitle().empty());
    EXPECT_EQ(sheet->FindWindow(wxID_APPLY), nullptr);
    // The properties are on the second page, which is brought to the front so that the first
    // picture shows it.
    book->SetSelection(1);
    auto* page = dynamic_cast<CPagePropertiesWindow*>(book->GetPage(1));
    ASSERT_NE(page, nullptr);
    using P = CPagePropertiesWindow;
    typeText(control<wxTextCtrl>(page, P::ID_NAME), "Cottage");
    click(page->FindWindow(P::ID_CREATE));
    CKyListCtrl* properties = page->propertyList();
    ASSERT_EQ(static_cast<size_t>(properties->getItemCount()), propertiesBefore + 1);
    // A created property is added at the end, so its row is the last one whatever the plan held
    // before.
    const int row = properties->getItemCount() - 1;
    EXPECT_EQ(properties->getItemText(row, 2), "Cottage");
    // The price goes to the selected property, so the new row is selected before the price is
    // typed and added.
    properties->selectItem(row);
    typeText(control<wxTextCtrl>(page, P::ID_PRICE), "185000.50");
    click(page->FindWindow(P::ID_ADD_PRICE));
    ASSERT_EQ(page->priceList()->getItemCount(), 1);
    testScreenshot(sheet);
    book->SetSelection(0);
    // The page just brought forward has to be drawn before its picture is taken; the extra name
    // keeps that picture apart from the first.
    fintrel::test::settle(sheet);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(sheet, "capital").empty());
    click(sheet->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::CapitalSheet));
  ASSERT_EQ(doc().properties.size(), propertiesBefore + 1);
  // The new property is the last in the document as well as in the list.
  const CProperty& cottage = doc().properties.back();
  EXPECT_EQ(cottage.name, u"Cottage");
  ASSERT_EQ(cottage.prices.size(), 1u);
  // The typed 185000.50 arrives as the number 185000.5, with its decimals intact.
  EXPECT_DOUBLE_EQ(cottage.prices.front().price, 185000.5);
  doc().waitForSaves();
}

}  // namespace
