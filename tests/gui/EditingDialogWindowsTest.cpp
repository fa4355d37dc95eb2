// The editing dialogs' windows over the open plan: the accounts dialog, the account balances and
// the day's transactions. Each is opened the way the program opens it, driven through the
// events its controls send, photographed and closed; its steps are then taken back through the
// document, so the plan is as before.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

#include "GuiTestUtils.h"
#include "ScriptedUi.h"
#include "core/app/CFintrelDoc.h"
#include "core/model/CDay.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/WxDialogHost.h"
#include "gui/dialogs/CCategoriesDialogWindow.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CAccountsStateDlgWindow.h"
#include "gui/dialogs/CDetailTransactionDlgWindow.h"
#include "gui/controls/TimeOfDayCtrl.h"

namespace {

using fintrel::test::choose;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::pick;
using fintrel::test::settle;
using fintrel::test::shownDialog;
using fintrel::test::testScreenshot;

// Takes the dialog's steps back through the document, as the launcher would hand them over.
void takeBack(CFintrelDoc& doc, const fintrel::DialogEdits& edits) {
  // The steps have to be handed to the document before the loop, since each pass undoes exactly
  // one of them: an edit that came back with three steps needs three undos.
  doc.handBackSteps(edits.undoSteps);
  for (size_t i = 0; i < edits.undoSteps.size(); ++i) doc.undo();
  // What was undone could otherwise still be redone. Emptying the list keeps a redo in a later
  // test from bringing this test's edits back.
  doc.redoList.clear();
}

// Each test works on the one document the running application holds, so whatever a test changes is
// still there for the next one unless it is taken back. The member order matters: ui_ is declared
// before host_ because members are built in declaration order and host_ is initialised with ui_.
class EditingDialogWindowsTest : public ::testing::Test {
 protected:
  CFintrelDoc& doc() { return *wxGetApp().document(); }
  fintrel::test::ScriptedUi ui_;
  WxDialogHost host_{ui_};
};

// Adding, renaming and deleting the same account leaves the account count where it was but still
// yields three undo steps, so the test checks the count and the steps separately.
TEST_F(EditingDialogWindowsTest, AccountsDialogAddsChangesAndDeletes) {
  const size_t accountsBefore = doc().accounts.size();
  // Queued before the dialog opens, because the call further down blocks until the dialog is
  // closed; the event loop of the modal dialog then runs this function. Capturing by reference is
  // fine for the same reason: the locals outlive the dialog.
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CAccountDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no accounts dialog";
      return;
    }
    auto* list = control<CKyListCtrl>(dialog, CAccountDlgWindow::ID_LIST);
    auto* name = control<wxTextCtrl>(dialog, CAccountDlgWindow::ID_NAME);
    auto* type = control<wxChoice>(dialog, CAccountDlgWindow::ID_TYPE);
    auto* nameMark = control<CKyStatic>(dialog, CAccountDlgWindow::ID_NAME_MARK);
    wxWindow* create = dialog->FindWindow(CAccountDlgWindow::ID_NEW);
    wxWindow* change = dialog->FindWindow(CAccountDlgWindow::ID_CHANGE);
    wxWindow* remove = dialog->FindWindow(CAccountDlgWindow::ID_DELETE);
    if (list == nullptr || name == nullptr || type == nullptr || nameMark == nullptr || create == nullptr ||
        change == nullptr || remove == nullptr) {
      ADD_FAILURE() << "controls missing";
      // The dialog has to be ended on this path too, or the blocking call that opened it would
      // never return and the test run would hang.
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    // The dialog opens with its first row selected and the name field filled from column 2 of that
    // row.
    EXPECT_EQ(list->getSelectedItem(), 0);
    EXPECT_EQ(name->GetValue(), list->getItemText(0, 2));
    // SetValue sends a text event, as typing does, so the dialog checks the name at once: an empty
    // one shows the mark and turns the create button off.
    name->SetValue("");
    EXPECT_TRUE(nameMark->IsShown());
    EXPECT_FALSE(create->IsEnabled());
    name->SetValue("Holiday savings");
    choose(type, 4);
    EXPECT_FALSE(nameMark->IsShown());
    EXPECT_TRUE(create->IsEnabled());
    click(create);
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore + 1);
    // A new account is added as the last row and becomes the selected one. The rename and the
    // delete below rely on this, as neither selects a row first.
    EXPECT_EQ(list->getSelectedItem(), list->getItemCount() - 1);
    EXPECT_EQ(list->getItemText(list->getItemCount() - 1, 2), "Holiday savings");
    testScreenshot(dialog);
    name->SetValue("Holiday fund");
    click(change);
    EXPECT_EQ(list->getItemText(list->getItemCount() - 1, 2), "Holiday fund");
    click(remove);
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore);
    // Cancel closes the dialog without dropping the work: the edits returned below still report
    // the change and all three steps.
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const fintrel::DialogEdits edits = host_.editAccounts(doc().dialogMembers(), std::u16string());
  EXPECT_TRUE(edits.changed);
  EXPECT_EQ(edits.undoSteps.size(), 3u);
  // The count is already back before anything is undone, because the dialog deleted the account it
  // had added. Undoing the delete, the rename and the addition must arrive at the same number
  // again.
  EXPECT_EQ(doc().accounts.size(), accountsBefore);
  EXPECT_TRUE(ui_.messages.empty());
  takeBack(doc(), edits);
  EXPECT_EQ(doc().accounts.size(), accountsBefore);
}

// Ctrl+Z and Ctrl+Y as the dialog's key hook sees them first, sent to the focused text field.
void sendUndoKey(wxWindow* focused, int key, bool shift = false) {
  // A char hook event travels up from the focused control through its parents, which is how the
  // dialog gets to see a key sent to one of its text fields.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = true;
  event.m_shiftDown = shift;
  event.SetEventObject(focused);
  // ProcessEvent runs the handlers before it returns, so a caller can check the list directly
  // after sending a key.
  focused->GetEventHandler()->ProcessEvent(event);
}

// A text field has an undo of its own, so the account count shows who took the key: it moves only
// if the dialog undid or redid a step of its own.
TEST_F(EditingDialogWindowsTest, UndoKeysTakeTheDialogsStepsWhileATextFieldHasTheFocus) {
  const size_t accountsBefore = doc().accounts.size();
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CAccountDlgWindow>();
    auto* list = dialog != nullptr ? control<CKyListCtrl>(dialog, CAccountDlgWindow::ID_LIST) : nullptr;
    auto* name = dialog != nullptr ? control<wxTextCtrl>(dialog, CAccountDlgWindow::ID_NAME) : nullptr;
    if (list == nullptr || name == nullptr) {
      ADD_FAILURE() << "no accounts dialog";
      // One of the controls may be missing while the dialog itself is there; it must then be
      // closed so that the blocking call can return.
      if (dialog != nullptr) dialog->EndModal(wxID_CANCEL);
      return;
    }
    name->SetValue("Key test");
    click(dialog->FindWindow(CAccountDlgWindow::ID_NEW));
    ASSERT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore + 1);
    // The focus goes to the name field, whose text was just changed, so that the field would have
    // something of its own to undo.
    name->SetFocus();
    settle(dialog);
    sendUndoKey(name, 'Z');
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore);
    // With Shift held, the same key redoes: the account that Ctrl+Z removed is listed again.
    sendUndoKey(name, 'Z', true);
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore + 1);
    // Ctrl+Y is the second way to redo. Undo takes the count down by one and redo brings it up
    // again, so it ends at accountsBefore + 1.
    sendUndoKey(name, 'Z');
    sendUndoKey(name, 'Y');
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), accountsBefore + 1);
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const fintrel::DialogEdits edits = host_.editAccounts(doc().dialogMembers(), std::u16string());
  // Undoing and redoing does not pile up steps. After two rounds of both, the single addition is
  // still one step, and one undo removes it.
  EXPECT_EQ(edits.undoSteps.size(), 1u);
  takeBack(doc(), edits);
  EXPECT_EQ(doc().accounts.size(), accountsBefore);
}

// The dialog does not open the account manager itself. The button ends the dialog and the result
// carries a flag, which leaves the opening to the caller. Nothing is edited here, so there are no
// steps to take back.
TEST_F(EditingDialogWindowsTest, AccountBalancesOpenTheManager) {
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CAccountsStateDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no balances dialog";
      return;
    }
    auto* list = control<CKyListCtrl>(dialog, CAccountsStateDlgWindow::ID_LIST);
    EXPECT_TRUE(list != nullptr && list->getItemCount() > 0);
    // The title is the text passed to showAccountBalances below, so the two strings have to stay
    // the same.
    EXPECT_EQ(dialog->GetTitle(), "Accounts: today");
    testScreenshot(dialog);
    click(dialog->FindWindow(CAccountsStateDlgWindow::ID_MANAGER));
  });
  const fintrel::DialogEdits result = host_.showAccountBalances(doc().dialogMembers(), u"Accounts: today");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.openAccountManager);
}

TEST_F(EditingDialogWindowsTest, DayTransactionsAddChangeAndDelete) {
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  // The day may already hold transactions, so every count below is relative to this one.
  const size_t before = day->transactions.size();
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDetailTransactionDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no day dialog";
      return;
    }
    auto* list = control<CKyListCtrl>(dialog, CDetailTransactionDlgWindow::ID_LIST);
    auto* name = control<wxTextCtrl>(dialog, CDetailTransactionDlgWindow::ID_NAME);
    auto* amount = control<wxTextCtrl>(dialog, CDetailTransactionDlgWindow::ID_AMOUNT);
    auto* transfer = control<wxRadioButton>(dialog, CDetailTransactionDlgWindow::ID_TRANSFER);
    auto* expense = control<wxRadioButton>(dialog, CDetailTransactionDlgWindow::ID_EXPENSE);
    auto* target = control<wxChoice>(dialog, CDetailTransactionDlgWindow::ID_TARGET);
    auto* time = control<TimeOfDayCtrl>(dialog, CDetailTransactionDlgWindow::ID_TIME);
    wxWindow* create = dialog->FindWindow(CDetailTransactionDlgWindow::ID_NEW);
    wxWindow* change = dialog->FindWindow(CDetailTransactionDlgWindow::ID_CHANGE);
    wxWindow* remove = dialog->FindWindow(CDetailTransactionDlgWindow::ID_DELETE);
    if (list == nullptr || name == nullptr || amount == nullptr || transfer == nullptr || expense == nullptr ||
        target == nullptr || time == nullptr || create == nullptr || change == nullptr || remove == nullptr) {
      ADD_FAILURE() << "controls missing";
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    // The target drop-down is off until the transfer button is picked; the check after
    // pick(transfer) covers the other half of this rule.
    EXPECT_FALSE(target->IsEnabled());
    name->SetValue("Groceries");
    amount->SetValue("42.50");
    time->textField()->SetValue("17:45");
    EXPECT_TRUE(create->IsEnabled());
    click(create);
    // The fields keep their values after the first click, so a second click adds another
    // transaction with the same content; duplicates are accepted.
    click(create);
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), before + 2);
    pick(transfer);
    EXPECT_TRUE(target->IsEnabled());
    pick(expense);
    // Ticking the box in a row is an edit with its own undo step, counted with the others after
    // the dialog has closed.
    list->setCheck(0, true);
    testScreenshot(dialog);
    // Row 0 is selected explicitly, so that the change and the delete both act on it, whatever row
    // was selected after the additions.
    list->selectItem(0);
    amount->SetValue("17");
    click(change);
    click(remove);
    // Two were added and one deleted, which leaves one more than at the start.
    EXPECT_EQ(static_cast<size_t>(list->getItemCount()), before + 1);
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const fintrel::DialogEdits edits = host_.editDayTransactions(doc().dialogMembers(), *day, day->openingTotal);
  EXPECT_TRUE(edits.changed);
  EXPECT_EQ(edits.undoSteps.size(), 5u);  // two new, the box, the change, the delete
  EXPECT_EQ(day->transactions.size(), before + 1);
  // At most one of the two new transactions was deleted, so at least one must remain with the
  // typed 17:45 split into hour 17 and minute 45. Any position in the day will do.
  EXPECT_TRUE(std::any_of(day->transactions.begin(), day->transactions.end(), [](const CTransaction& kept) {
    return kept.startHour == 17 && kept.startMinute == 45;
  }));
  EXPECT_TRUE(ui_.messages.empty());
  takeBack(doc(), edits);
  EXPECT_EQ(doc().currentDay()->transactions.size(), before);
}

// Two modal dialogs are nested here, each with its own queued function: the outer one drives the
// day dialog, the inner one the categories dialog opened from it.
TEST_F(EditingDialogWindowsTest, TheEllipsisPicksACategoryInTheCategoriesDialog) {
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  // Filled in by the inner function and read by the outer one once the click that opened the
  // categories dialog has returned.
  wxString picked;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDetailTransactionDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no day dialog";
      return;
    }
    auto* expense = control<wxRadioButton>(dialog, CDetailTransactionDlgWindow::ID_EXPENSE);
    auto* category = control<wxChoice>(dialog, CDetailTransactionDlgWindow::ID_CATEGORY);
    // Inside this function the local hides the choose() helper of the same name, so that helper
    // cannot be called here.
    wxWindow* choose = dialog->FindWindow(CDetailTransactionDlgWindow::ID_CHOOSE_CATEGORY);
    if (expense == nullptr || category == nullptr || choose == nullptr) {
      ADD_FAILURE() << "controls missing";
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    // The transaction is made an expense first, to agree with the category of type Expense that is
    // looked up below.
    pick(expense);
    // The categories dialog runs modally inside the click; a double click on a row picks it.
    wxTheApp->CallAfter([&] {
      auto* categories = shownDialog<CCategoriesDialogWindow>();
      if (categories == nullptr) {
        ADD_FAILURE() << "no categories dialog";
        return;
      }
      auto* list = control<CKyListCtrl>(categories, CCategoriesDialogWindow::ID_LIST);
      int row = 0;
      while (list != nullptr && row < list->getItemCount() && list->getItemText(row, 2) != "Expense") ++row;
      // The search stops at the first row whose column 2 reads Expense. If none does, row ends
      // equal to the item count, which is no valid row and must not be selected.
      if (list == nullptr || row == list->getItemCount()) {
        ADD_FAILURE() << "no expense category listed";
        categories->EndModal(wxID_CANCEL);
        return;
      }
      list->selectItem(row);
      // Column 1 holds the name. It is stripped here and the drop-down's text is stripped below,
      // so padding spaces in either do not upset the comparison.
      picked = list->getItemText(row, 1).Strip(wxString::both);
      // Selecting a row does not activate it, so the event of a double click is built by hand,
      // with the row in m_itemIndex for the handler to read.
      wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
      activate.SetEventObject(list);
      activate.m_itemIndex = row;
      list->GetEventHandler()->ProcessEvent(activate);
    });
    click(choose);
    EXPECT_FALSE(shownDialog<CCategoriesDialogWindow>());
    // Without this check a failed inner step could pass unnoticed: picked would be empty, and so
    // would the text of a drop-down with nothing selected.
    EXPECT_FALSE(picked.empty());
    EXPECT_EQ(category->GetStringSelection().Strip(wxString::both), picked);
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const fintrel::DialogEdits edits = host_.editDayTransactions(doc().dialogMembers(), *day, day->openingTotal);
  // Picking a category only fills in the form. No transaction was created or changed, so there is
  // nothing to take back.
  EXPECT_FALSE(edits.changed);
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace

namespace {

TEST_F(EditingDialogWindowsTest, EachLabelOfTheDayDialogTakesTheKeysToItsOwnField) {
  CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  // Pairs the letter pressed with Alt and the id of the field that must then have the focus.
  struct Case {
    char letter;
    int field;
  };
  // The text fields: the toolkit does not tell which drop-down holds the focus.
  const Case cases[] = {{'a', CDetailTransactionDlgWindow::ID_NAME},
                        {'u', CDetailTransactionDlgWindow::ID_AMOUNT},
                        {'s', CDetailTransactionDlgWindow::ID_NOTES}};
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDetailTransactionDlgWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no day dialog";
      return;
    }
    // The dialog fits a screen of 800 by 600.
    EXPECT_LE(dialog->GetSize().x, 800);
    dialog->Raise();
    // The focus starts on the list, which is none of the fields tested, so the first field can
    // only get it through its key.
    dialog->FindWindow(CDetailTransactionDlgWindow::ID_LIST)->SetFocus();
    settle(dialog);
    for (const Case& one : cases)
      EXPECT_TRUE(fintrel::test::altLetterFocuses(dialog, one.letter, dialog->FindWindow(one.field))) << "Alt+" << one.letter;
    click(dialog->FindWindow(wxID_CANCEL));
  });
  const fintrel::DialogEdits edits = host_.editDayTransactions(doc().dialogMembers(), *day, day->openingTotal);
  // Moving the focus about must not count as an edit.
  EXPECT_FALSE(edits.changed);
}

}  // namespace
