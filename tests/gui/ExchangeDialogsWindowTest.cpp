// The export, import and select-an-account windows: the export writes a file through a scripted
// path; the import command reads it into a fresh plan with its progress dialog and leaves nothing
// to undo or redo; the account question's "..." adds an account that can be chosen at once.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GuiTestUtils.h"
#include "ScriptedUi.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/WxDialogHost.h"
#include "gui/app/WxText.h"
#include "gui/app/WxUiServices.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CDlgExportWindow.h"
#include "gui/dialogs/CDlgImportWindow.h"
#include "gui/dialogs/CDlgSelectAnAccountWindow.h"
#include "gui/dialogs/ExchangeControls.h"
#include "gui/dialogs/ImportProgressDialog.h"

namespace {

using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::shownDialog;
using fintrel::test::testScreenshot;

// The folder is kept between runs, as create_directories accepts one that exists. Files of an
// earlier run may therefore still be in it.
std::filesystem::path exchangeFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "exchange-window-test";
  std::filesystem::create_directories(folder);
  return folder;
}

// Binary mode keeps the line ends as they are in the file, so its start can be compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Counts over every day of every month in the plan, so imported transactions are found whatever
// their date.
int transactionCount(CFintrelDoc& doc) {
  int count = 0;
  for (CMonth& month : *doc.months)
    for (CDay& day : month.days) count += static_cast<int>(day.transactions.size());
  return count;
}

// The tests share the application's open document. Those that import switch it to a new plan
// through useFreshPlan, and TearDown opens the first plan again and deletes the new one's file.
class ExchangeDialogsWindowTest : public ::testing::Test {
 protected:
  // Exports everything to a file of the extension and imports it into a fresh plan.
  void exportThenImport(const std::string& extension, const std::string& fileStart);
  CFintrelDoc& doc() { return *wxGetApp().document(); }
  // The imports go into a fresh plan; the tests after these find the plan they started with.
  void useFreshPlan() {
    // Only the first call notes the path, so a second call in the same test would not take a fresh
    // plan for the original.
    if (original_.empty()) original_ = doc().projectPath;
    doc().newProject();
    doc().waitForSaves();
    fresh_ = doc().projectPath;
  }
  void TearDown() override {
    // An empty path means that the test never left the original plan, so there is nothing to
    // reopen or delete.
    if (original_.empty()) return;
    // Saves of the fresh plan are finished before another plan is opened, and waited for again
    // before the file is removed, so that no late save can write it anew.
    doc().waitForSaves();
    EXPECT_TRUE(doc().OnOpenDocument(original_));
    doc().waitForSaves();
    // With an error code given, remove does not throw; a file that cannot be deleted does not fail
    // the test.
    std::error_code ignored;
    std::filesystem::remove(fintrel::pathFromText(fresh_), ignored);
  }
  std::u16string original_;
  std::u16string fresh_;
  fintrel::test::ScriptedUi ui_;
  WxDialogHost host_{ui_};
};

// Makes the round trip for one format. The fresh plan must end up with its own transactions plus
// all exported ones: with 1 of its own and 3 exported, that is 4.
void ExchangeDialogsWindowTest::exportThenImport(const std::string& extension, const std::string& fileStart) {
  const std::filesystem::path file = exchangeFolder() / ("everything." + extension);
  // A file left by an earlier run would satisfy the existence check after the export, so it is
  // removed first.
  std::filesystem::remove(file);
  // Each name gets its own runUserAction and so its own undo step, which is why three undos take
  // them out again after the export.
  for (const char16_t* name : {u"Rent", u"Groceries", u"Salary"}) doc().runUserAction([&](CJournalPair& step) {
    doc().manager.insertTransaction(doc().currentDay(), CTime(2024, 1, 1, 9, 0, 0), name, 1, &doc().accounts.front(),
                                    nullptr, nullptr, 12.5, nullptr, true, u"", doc().months, 0, step.undoScript,
                                    step.redoScript, true);
  });
  // The export covers the whole plan, including transactions that were there before, hence at
  // least three and not exactly three.
  const int exported = transactionCount(doc());
  ASSERT_GE(exported, 3);
  ui_.savePaths.push_back(fintrel::utf8ToUtf16((exchangeFolder() / "everything").string()));
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgExportWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no export dialog";
      return;
    }
    // The browse button takes the path queued in savePaths above, so no real file dialog opens.
    click(dialog->FindWindow(ExchangeControls::ID_BROWSE));
    auto* path = control<wxTextCtrl>(dialog, ExchangeControls::ID_PATH);
    // The scripted file dialog answers the name without extension; the window shows what the
    // real one would give, the extension of the chosen filter added.
    if (path != nullptr) {
      path->SetValue(path->GetValue() + "." + extension);
      path->SetInsertionPointEnd();
    }
    fintrel::test::settle(dialog);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(dialog, "export-" + extension).empty());
    click(dialog->FindWindow(wxID_OK));
  });
  host_.showExport(doc().dialogMembers());
  EXPECT_TRUE(ui_.messages.empty());
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(fileText(file).starts_with(fileStart));
  // The original plan is put back before it is left, since TearDown opens it again for the tests
  // that follow.
  for (int i = 0; i < 3; ++i) doc().undo();
  doc().redoList.clear();

  // A fresh plan, with one step to undo, takes the file in through the import command.
  useFreshPlan();
  const int accountsBefore = static_cast<int>(doc().accounts.size());
  // Gives the fresh plan one step to undo. Without it the undo list would be empty from the start,
  // and finding it empty after the import would prove nothing.
  doc().runUserAction([&](CJournalPair& step) {
    doc().manager.insertTransaction(doc().currentDay(), CTime(2024, 1, 1, 9, 0, 0), u"Undoable", 1,
                                    &doc().accounts.front(), nullptr, nullptr, 1.0, nullptr, false, u"", doc().months,
                                    0, step.undoScript, step.redoScript, true);
  });
  ASSERT_FALSE(doc().undoList.empty());
  const int before = transactionCount(doc());
  bool progressShown = false;
  // The command runs through the application's own services and not through ui_, so the scripted
  // answers do not reach it. The message has to be answered here, or it would wait for a user.
  wxGetApp().ui().answerMessagesUnshown(fintrel::MessageAnswer::No);  // the summary
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgImportWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no import dialog";
      return;
    }
    auto* path = control<wxTextCtrl>(dialog, ExchangeControls::ID_PATH);
    path->SetValue(fintrel::gui::toWx(fintrel::utf8ToUtf16(file.string())));
    path->SetInsertionPointEnd();
    fintrel::test::settle(dialog);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(dialog, "import-" + extension).empty());
    click(dialog->FindWindow(wxID_OK));
    // Copied out while the dialog is at hand and checked once the command has returned.
    progressShown = dialog->progressShown();
  });
  // The import goes through the document's command rather than host_.showImport, so that what the
  // document does with its undo and redo lists is tested too.
  doc().onCommand(fintrel::command::Import);
  // The answering set up above applies to the whole application, so it is switched off again for
  // later tests.
  wxGetApp().ui().showMessagesAgain();
  doc().waitForSaves();
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(transactionCount(doc()), before + exported);
  // The import may add accounts named in the file, but it must not lose any.
  EXPECT_GE(static_cast<int>(doc().accounts.size()), accountsBefore);
  EXPECT_TRUE(doc().undoList.empty());
  EXPECT_TRUE(doc().redoList.empty());
  // With nothing to undo, the command must leave every imported transaction in place.
  doc().onCommand(fintrel::command::Undo);
  EXPECT_EQ(transactionCount(doc()), before + exported);
}

TEST_F(ExchangeDialogsWindowTest, ExportThenImportIntoAFreshPlanLeavesNothingToUndo) {
  exportThenImport("qif", "!Type:Cat\n");
}

TEST_F(ExchangeDialogsWindowTest, CsvExportThenImportIntoAFreshPlanLeavesNothingToUndo) {
  exportThenImport("csv", "Categories\nName,Type,Jan,");
}

// The filter index counts from 0. Index 1 gives csv whatever the default is, while the entry for
// all files and an index past the end, such as 7, fall back to the default passed in.
TEST(ExchangeFileDialogTest, ANameWithoutExtensionTakesThatOfTheChosenFilter) {
  const std::u16string filter(fintrel::kExchangeFilter);
  EXPECT_EQ(WxUiServices::filterExtension(filter, 0, u"qif"), u"qif");
  EXPECT_EQ(WxUiServices::filterExtension(filter, 1, u"qif"), u"csv");
  EXPECT_EQ(WxUiServices::filterExtension(filter, 2, u"qif"), u"qif");  // all files
  EXPECT_EQ(WxUiServices::filterExtension(filter, 7, u"qif"), u"qif");
  EXPECT_EQ(WxUiServices::withDefaultExtension("/data/out", WxUiServices::filterExtension(filter, 1, u"qif")),
            "/data/out.csv");
}

TEST_F(ExchangeDialogsWindowTest, TheProgressDialogOffersCancel) {
  ImportProgressDialog progress(wxTheApp->GetTopWindow(), "everything.qif");
  // Reports 400 of 1000 done; with no cancel pressed the answer is true.
  EXPECT_TRUE(progress.report(400, 1000));
  ASSERT_NE(progress.dialog(), nullptr);
  testScreenshot(progress.dialog());
}

// Three modal dialogs are nested: import, account question, accounts. Each step is queued before
// the click that opens the next dialog, because that click does not return until the dialog is
// closed.
TEST_F(ExchangeDialogsWindowTest, TheAccountQuestionsButtonAddsAnAccountToChooseFrom) {
  // The added account and the imported transaction are not undone at the end; they go away with
  // the fresh plan.
  useFreshPlan();
  const std::filesystem::path file = exchangeFolder() / "no-account.qif";
  // The transaction is dated on the day the plan shows, so that it can be looked up through
  // currentDay() after the import.
  const CTime day(doc().shownYear, doc().shownMonth, doc().shownDay, 12, 0, 0);
  // The file names no account, which is what makes the import ask for one. The date is written
  // month first, so 7 March 2024 gives D3/7/2024. The stream is a temporary, closed at the end of
  // the statement and thus before the import reads the file.
  std::ofstream(file, std::ios::binary) << "!Type:Bank\nD" << day.getMonth() << "/" << day.getDay() << "/"
                                         << day.getYear() << "\nT-4.50\nPCoffee\n^\n";
  const int before = transactionCount(doc());
  // Starts as true so that the test also fails if the question never appears and the value is
  // never set.
  bool okEnabledBeforeChoice = true;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgImportWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no import dialog";
      return;
    }
    control<wxTextCtrl>(dialog, ExchangeControls::ID_PATH)->SetValue(fintrel::gui::toWx(fintrel::utf8ToUtf16(file.string())));
    wxTheApp->CallAfter([&] {
      auto* question = shownDialog<CDlgSelectAnAccountWindow>();
      if (question == nullptr) {
        ADD_FAILURE() << "no account question";
        return;
      }
      okEnabledBeforeChoice = question->FindWindow(wxID_OK)->IsEnabled();
      wxTheApp->CallAfter([&] {
        auto* accounts = shownDialog<CAccountDlgWindow>();
        if (accounts == nullptr) {
          ADD_FAILURE() << "no accounts dialog";
          return;
        }
        control<wxTextCtrl>(accounts, CAccountDlgWindow::ID_NAME)->SetValue("Coffee fund");
        click(accounts->FindWindow(CAccountDlgWindow::ID_NEW));
        click(accounts->FindWindow(wxID_CANCEL));
      });
      // When this click returns, the accounts dialog has closed and the new account must already
      // be in the drop-down.
      click(question->FindWindow(CDlgSelectAnAccountWindow::ID_EDIT_ACCOUNTS));
      auto* choice = control<wxChoice>(question, CDlgSelectAnAccountWindow::ID_ACCOUNT);
      const int index = choice->FindString("Coffee fund");
      ASSERT_NE(index, wxNOT_FOUND);
      // SetSelection sends no event, so the choice event is sent by hand; the dialog needs it to
      // learn of the choice and turn OK on.
      choice->SetSelection(index);
      wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
      chosen.SetEventObject(choice);
      chosen.SetInt(index);
      choice->GetEventHandler()->ProcessEvent(chosen);
      EXPECT_TRUE(question->FindWindow(wxID_OK)->IsEnabled());
      testScreenshot(question);
      click(question->FindWindow(wxID_OK));
    });
    click(dialog->FindWindow(wxID_OK));
  });
  const fintrel::ImportAnswer answer = host_.showImport(doc().dialogMembers());
  EXPECT_FALSE(okEnabledBeforeChoice);
  EXPECT_TRUE(answer.imported);
  // The account added from within the question comes back as a step of its own, apart from the
  // imported transaction.
  EXPECT_EQ(answer.accountSteps.size(), 1u);
  EXPECT_NE(fintrel::utf16ToUtf8(answer.summary).find("1 transactions"), std::string::npos);
  EXPECT_EQ(transactionCount(doc()), before + 1);
  CAccount* fund = doc().manager.findAccountByName(u"Coffee fund", doc().accounts);
  ASSERT_NE(fund, nullptr);
  // The one imported transaction is the last of the shown day and must belong to the account
  // chosen in the question.
  EXPECT_EQ(doc().currentDay()->transactions.back().account, fund);
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
