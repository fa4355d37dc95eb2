#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "JourneyFingerprint.h"
#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/calendar/DayCellContent.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CDetailTransactionDlgWindow.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/CGEditGeneralDialogWindow.h"
#include "gui/dialogs/SearchResultList.h"

namespace fintrel::journey {

using fintrel::gui::fromWx;
using fintrel::gui::toWx;
using fintrel::test::control;
using Search = CDialogSearchWindow;

namespace {

// A copy of the weekly expense as its calendar cell shows it.
struct ShownCopy {
  int year = 0;
  int month = 0;
  int day = 0;
  std::u16string date;    // as the program writes a date in lists
  std::u16string amount;  // the cell's amount text
  bool operator==(const ShownCopy&) const = default;
};

// The copies in calendar order, drawn from what the cells paint.
std::vector<ShownCopy> shownCopies() {
  const CUtilFuncs& utilFuncs = *doc().utilFuncs;
  const std::u16string base = doc().project->getBaseCurrencySymbol();
  std::vector<ShownCopy> copies;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      for (const CTransaction* row : fintrel::shownTransactions(day, doc().accountFilter, 1000)) {
        fintrel::CompactText::Buffer widened;
        if (row->name.view(widened) != kWeekly) continue;
        const std::u16string symbol = fintrel::rowCurrencySymbol(*row, base, doc().settings->showDefaultCurrencySymbol);
        copies.push_back({day.date.year, day.date.month, day.date.day,
                          utilFuncs.numericDateText(day.date.month, day.date.day, day.date.year),
                          fintrel::rowAmount(*row, symbol, *doc().settings, utilFuncs).text});
      }
    }
  }
  return copies;
}

// How many copies of the weekly expense are in the category (a sub-category when child is given).
int copiesIn(std::u16string_view parent, std::u16string_view child) {
  int found = 0;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      for (const CTransaction& transaction : day.transactions) {
        fintrel::CompactText::Buffer widened;
        const CCategory* category = transaction.category;
        if (transaction.name.view(widened) != kWeekly || category == nullptr) continue;
        const bool matches = child.empty() ? category->parent == nullptr && category->name == parent
                                           : category->parent != nullptr && category->parent->name == parent &&
                                                 category->name == child;
        found += matches ? 1 : 0;
      }
    }
  }
  return found;
}

// The days holding a copy of the weekly expense that the calendar marks as over budget.
int overBudgetCopyDays() {
  int marked = 0;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      bool holdsCopy = false;
      for (const CTransaction& transaction : day.transactions) {
        fintrel::CompactText::Buffer widened;
        holdsCopy = holdsCopy || transaction.name.view(widened) == kWeekly;
      }
      marked += holdsCopy && day.overBudget != 0 ? 1 : 0;
    }
  }
  return marked;
}

// A key as the dialog's key hook sees it before the focused control.
void dialogKey(wxDialog& dialog, int key, bool control) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = control;
  event.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(event);
}

// A click on the check box: it turns on and tells the dialog.
void tick(wxCheckBox* box) {
  box->SetValue(true);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(1);
  box->GetEventHandler()->ProcessEvent(event);
}

// The category column of every result row.
std::vector<wxString> resultCategories(SearchResultList& results) {
  std::vector<wxString> categories;
  for (int row = 0; row < results.GetItemCount(); ++row) categories.push_back(results.GetItemText(row, 7));
  return categories;
}

}  // namespace

void searchAndBatchEdit(Journey& /*journey*/) {
  const std::vector<ShownCopy> before = shownCopies();
  const int copies = copiesNamed(kWeekly);
  ASSERT_GT(copies, 0);
  ASSERT_EQ(static_cast<int>(before.size()), copies) << "every copy shows in its day's cell";
  ASSERT_EQ(copiesIn(kExpenseCategory, kSubCategory), copies);
  const wxString subCategoryText = toWx(std::u16string(kExpenseCategory) + u"::" + kSubCategory);
  const int approved = copiesNamed(kWeekly, true);
  // The copies overrun their sub-category's budget; the category they move to has none.
  const int overBudgetDays = overBudgetCopyDays();
  EXPECT_GT(overBudgetDays, 0);
  const std::string planBefore = planFingerprint();
  const size_t stepsBefore = doc().undoList.size();
  bool reachedTheEnd = false;

  whenShown<Search>([&](Search& dialog) {
    // A failed check closes the dialog, so that the command returns.
    auto require = [&dialog](bool holds, const char* what) {
      if (!holds) {
        ADD_FAILURE() << what;
        dialog.EndModal(wxID_CANCEL);
      }
      return holds;
    };
    auto* nameFilter = control<wxCheckBox>(&dialog, Search::ID_NAME_FILTER);
    auto* name = control<NameHistoryField>(&dialog, Search::ID_NAME);
    auto* results = control<SearchResultList>(&dialog, Search::ID_RESULTS);
    if (!require(nameFilter != nullptr && name != nullptr && results != nullptr, "the search dialog's controls")) return;

    // The name filter on, the name typed, Search.
    tick(nameFilter);
    if (!require(name->IsEnabled(), "the name field follows its filter")) return;
    name->SetValue(toWx(kWeekly));
    press(dialog, Search::ID_SEARCH);
    if (!require(results->GetItemCount() == copies, "a result row for every copy")) return;
    for (int row = 0; row < copies; ++row) {
      const ShownCopy& copy = before[static_cast<size_t>(row)];
      EXPECT_EQ(fromWx(results->GetItemText(row, 2)), copy.date) << row;
      EXPECT_EQ(fromWx(results->GetItemText(row, 3)), std::u16string(kWeekly)) << row;
      EXPECT_EQ(fromWx(results->GetItemText(row, 5)), copy.amount) << row;
      EXPECT_EQ(results->GetItemText(row, 7), subCategoryText) << row;
    }
    step(&dialog, "40-search-found");

    // Ctrl+A in the list selects every result.
    results->SetFocus();
    dialogKey(dialog, 'A', true);
    if (!require(results->GetSelectedItemCount() == copies, "Ctrl+A selects every result")) return;
    step(&dialog, "41-search-all-selected");

    // The edit button opens the batch sheet; its category moves them all.
    whenShown<CKSPropertySheet>([](CKSPropertySheet& sheet) {
      auto* category = control<wxChoice>(sheet.bookCtrl()->GetPage(0), CGEditGeneralDialogWindow::ID_CATEGORY);
      const int entry = category != nullptr ? category->FindString(toWx(kBatchCategory), true) : wxNOT_FOUND;
      if (entry == wxNOT_FOUND) {
        ADD_FAILURE() << "no entry for the batch category in the sheet";
        sheet.EndModal(wxID_CANCEL);
        return;
      }
      fintrel::test::choose(category, entry);
      step(&sheet, "42-batch-sheet");
      press(sheet, wxID_OK);
    });
    press(dialog, Search::ID_EDIT);
    EXPECT_EQ(copiesIn(kBatchCategory, u""), copies);
    EXPECT_EQ(copiesNamed(kWeekly, true), approved) << "the sheet's undecided Approved box keeps each approval";
    EXPECT_EQ(results->GetItemCount(), copies);
    EXPECT_EQ(resultCategories(*results), std::vector<wxString>(static_cast<size_t>(copies), toWx(kBatchCategory)));
    step(&dialog, "43-batch-moved");

    // The dialog's own undo takes the batch back whole, its redo brings it again.
    const std::string planMoved = planFingerprint();
    dialogKey(dialog, 'Z', true);
    EXPECT_EQ(planFingerprint(), planBefore);
    EXPECT_EQ(resultCategories(*results), std::vector<wxString>(static_cast<size_t>(copies), subCategoryText));
    dialogKey(dialog, 'Y', true);
    EXPECT_EQ(planFingerprint(), planMoved);
    EXPECT_EQ(resultCategories(*results), std::vector<wxString>(static_cast<size_t>(copies), toWx(kBatchCategory)));
    reachedTheEnd = true;
    press(dialog, wxID_CANCEL);  // the dialog's Close
  });
  frame().panes()[1]->SetFocus();
  keys({true, false, false, AcceleratorKey::Letter, 'F'});
  ASSERT_TRUE(reachedTheEnd);

  // The batch is one step of the plan's history; the cells show the same copies as before.
  EXPECT_EQ(doc().undoList.size(), stepsBefore + 1);
  EXPECT_EQ(copiesIn(kBatchCategory, u""), copies);
  EXPECT_EQ(shownCopies(), before);
  EXPECT_EQ(overBudgetCopyDays(), 0);
  const std::string planMoved = planFingerprint();
  step(&frame(), "44-calendar-after-batch");

  // The first copy's day, reached by keys, lists it in the new category.
  const ShownCopy& first = before.front();
  frame().panes()[1]->SetFocus();
  keys({true, false, false, AcceleratorKey::Home});
  const CTime& start = doc().project->startDate;
  for (int month = (first.year - start.getYear()) * 12 + first.month - start.getMonth(); month > 0; --month)
    keys({false, false, false, AcceleratorKey::PageDown});
  keys({false, false, false, AcceleratorKey::Home});
  for (int day = 1; day < first.day; ++day) keys({false, false, false, AcceleratorKey::Right});
  ASSERT_EQ(doc().shownYear * 10000 + doc().shownMonth * 100 + doc().shownDay,
            first.year * 10000 + first.month * 100 + first.day);
  bool dayShown = false;
  whenShown<CDetailTransactionDlgWindow>([&dayShown](CDetailTransactionDlgWindow& day) {
    auto* list = control<CKyListCtrl>(&day, CDetailTransactionDlgWindow::ID_LIST);
    for (int row = 0; list != nullptr && row < list->getItemCount(); ++row) {
      bool named = false;
      bool moved = false;
      for (int column = 0; column < list->getColumnCount(); ++column) {
        named = named || list->getItemText(row, column) == toWx(kWeekly);
        moved = moved || list->getItemText(row, column) == toWx(kBatchCategory);
      }
      dayShown = dayShown || (named && moved);
    }
    step(&day, "45-day-after-batch");
    press(day, wxID_CANCEL);
  });
  ctrl('T');
  EXPECT_TRUE(dayShown) << "the day's list shows the copy in the batch category";

  // Ctrl+Z in the main window takes the whole batch back, Edit > Redo brings it again, and a
  // last Ctrl+Z leaves the copies in their first category for the later steps.
  frame().panes()[1]->SetFocus();
  ctrl('Z');
  EXPECT_EQ(copiesIn(kExpenseCategory, kSubCategory), copies);
  EXPECT_EQ(planFingerprint(), planBefore);
  EXPECT_EQ(overBudgetCopyDays(), overBudgetDays);
  step(&frame(), "46-batch-undone");
  menu(fintrel::command::Redo);
  EXPECT_EQ(planFingerprint(), planMoved);
  EXPECT_EQ(overBudgetCopyDays(), 0);
  ctrl('Z');
  EXPECT_EQ(planFingerprint(), planBefore);
  EXPECT_EQ(shownCopies(), before);
  EXPECT_EQ(overBudgetCopyDays(), overBudgetDays);
}

}  // namespace fintrel::journey
