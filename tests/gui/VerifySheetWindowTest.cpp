// The verify sheet as its command opens it over the open plan: two due transactions and one
// budget overrun. The test approves on the first page, ignores the overrun on the second and
// takes that back with Ctrl+Z there; the approval then reaches the document's undo list.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CTime.h"
#include "core/storage/CManager.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CDlgVerifyBudgetWindow.h"
#include "gui/dialogs/CScheduledTransactionsWindow.h"

namespace {

using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::saveTestScreenshot;
using fintrel::test::settle;
using fintrel::test::shownDialog;

void pressUndo(wxWindow* focused) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = 'Z';
  event.m_controlDown = true;
  event.SetEventObject(focused);
  focused->GetEventHandler()->ProcessEvent(event);
}

void photograph(wxWindow* window, const std::string& suffix) {
  settle(window);
  EXPECT_FALSE(saveTestScreenshot(window, suffix).empty());
}

// What the sheet does while it is open; closes it with OK in any case. The overrun is an expense
// of the amount given, on the category named.
void workTheSheet(const wxString& category, const wxString& amount) {
  auto* sheet = shownDialog<CKSPropertySheet>();
  if (sheet == nullptr) {
    ADD_FAILURE() << "no verify sheet";
    return;
  }
  wxBookCtrlBase* book = sheet->bookCtrl();
  auto* scheduled = dynamic_cast<CScheduledTransactionsWindow*>(book->GetPage(0));
  auto* budget = dynamic_cast<CDlgVerifyBudgetWindow*>(book->GetPage(1));
  auto* dueList = scheduled != nullptr ? control<CKyListCtrl>(scheduled, CScheduledTransactionsWindow::ID_LIST) : nullptr;
  auto* overruns = budget != nullptr ? control<CKyListCtrl>(budget, CDlgVerifyBudgetWindow::ID_LIST) : nullptr;
  auto* ignore = budget != nullptr ? control<wxButton>(budget, CDlgVerifyBudgetWindow::ID_IGNORE) : nullptr;
  auto* description =
      budget != nullptr ? control<wxStaticText>(budget, CDlgVerifyBudgetWindow::ID_DESCRIPTION) : nullptr;
  wxWindow* apply = scheduled != nullptr ? scheduled->FindWindow(CScheduledTransactionsWindow::ID_APPLY) : nullptr;
  if (dueList == nullptr || overruns == nullptr || ignore == nullptr || description == nullptr || apply == nullptr) {
    ADD_FAILURE() << "controls missing";
    sheet->EndModal(wxID_CANCEL);
    return;
  }
  EXPECT_EQ(book->GetSelection(), 0);
  EXPECT_EQ(sheet->GetTitle(), "Verify Plan");
  EXPECT_EQ(dueList->getItemCount(), 2);
  // Unticking every row turns Apply off; ticking one brings it back.
  dueList->setCheck(0, false);
  dueList->setCheck(1, false);
  EXPECT_FALSE(apply->IsEnabled());
  dueList->setCheck(0, true);
  dueList->setCheck(1, true);
  EXPECT_TRUE(apply->IsEnabled());
  photograph(sheet, "scheduled");
  click(apply);
  EXPECT_EQ(dueList->getItemCount(), 0);

  // The overruns are listed when their page is first shown, not with the sheet; the first one
  // is then selected and explained.
  EXPECT_EQ(overruns->getItemCount(), 0);
  book->SetSelection(1);
  ASSERT_EQ(overruns->getItemCount(), 1);
  EXPECT_EQ(overruns->getItemText(0, 2), "Over budget");
  EXPECT_EQ(overruns->getItemText(0, 4), amount);
  EXPECT_EQ(overruns->getSelectedItem(), 0);
  EXPECT_TRUE(description->GetLabel().Contains(category)) << description->GetLabel();
  EXPECT_TRUE(description->GetLabel().Contains("Over budget")) << description->GetLabel();
  EXPECT_TRUE(ignore->IsEnabled());
  EXPECT_EQ(ignore->GetLabel(), "Ignore");
  click(ignore);
  EXPECT_EQ(ignore->GetLabel(), "Don't Ignore");
  photograph(sheet, "budget");
  overruns->SetFocus();
  pressUndo(overruns);
  EXPECT_EQ(ignore->GetLabel(), "Ignore");
  EXPECT_EQ(overruns->getItemCount(), 1);
  click(sheet->FindWindow(wxID_OK));
}

TEST(VerifySheetWindowTest, ApproveIgnoreAndUndoThenTheDocumentTakesTheApprovalBack) {
  CFintrelDoc& doc = *wxGetApp().document();
  const CTime now = CTime::getCurrentTime();
  CDay* today = doc.findDay(now.getYear(), now.getMonth(), now.getDay());
  ASSERT_NE(today, nullptr) << "the open plan holds today";
  CCategory* category = nullptr;
  for (CCategory& top : doc.categories)
    if (top.isExpense() && category == nullptr) category = &top;
  ASSERT_NE(category, nullptr);
  const std::vector<double> budgetBefore = category->budgetValues;
  const int16_t kindBefore = category->budgetKind;
  category->budgetKind = 1;
  category->budgetValues.assign(12, 1.0);
  // Due at midnight, so that they are due whenever the test runs; the overrun is approved.
  std::vector<int> ids;
  CJournalPair setup;
  for (const char16_t* name : {u"Due one", u"Due two", u"Over budget"}) {
    const bool over = ids.size() == 2;
    ids.push_back(doc.manager.insertTransaction(today, CTime(now.getYear(), now.getMonth(), now.getDay(), 0, 0, 0),
                                                name, 1, &doc.accounts.front(), over ? category : nullptr, nullptr,
                                                over ? 50.0 : 5.0, nullptr, over, u"", doc.months, 0,
                                                setup.undoScript, setup.redoScript, true));
  }
  doc.recalculateAll();
  const size_t undoBefore = doc.undoList.size();

  const wxString categoryName = fintrel::gui::toWx(category->name);
  const wxString amount = fintrel::gui::toWx(doc.utilFuncs->currencyText(-50.0, -1));
  wxTheApp->CallAfter([categoryName, amount] { workTheSheet(categoryName, amount); });
  doc.onCommand(fintrel::command::VerifyTransactions);

  auto approved = [&](int id) { return doc.manager.findTransactionById(*doc.months, id)->isChecked; };
  EXPECT_TRUE(approved(ids[0]));
  EXPECT_TRUE(approved(ids[1]));
  EXPECT_TRUE(doc.calculator.ignoredBudgetErrors.empty());
  ASSERT_EQ(doc.undoList.size(), undoBefore + 1);
  doc.undo();
  EXPECT_FALSE(approved(ids[0]));
  EXPECT_FALSE(approved(ids[1]));

  doc.redoList.clear();
  CJournalPair cleanup;
  for (int id : ids) doc.manager.deleteTransactionById(*doc.months, id, cleanup.undoScript, cleanup.redoScript);
  category->budgetKind = kindBefore;
  category->budgetValues = budgetBefore;
  doc.recalculateAll();
  doc.waitForSaves();
}

}  // namespace
