// The reports dialog as the program opens it: the waiting page first, the report half a second
// later without user action, Details, the smallest size, Save As through the name dialog with
// the undo keys, Save to an RTF file that pandoc reads and Print into a PostScript file.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>

#include "GuiTestUtils.h"
#include "PrintToFile.h"
#include "ScriptedUi.h"
#include "core/app/CFintrelDoc.h"
#include "core/model/CReportInfo.h"
#include "core/services/CAppDefaults.h"
#include "core/database/CManager.h"
#include "core/platform/TextConversion.h"
#include "core/reports/RichTextDocument.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/WxDialogHost.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/dialogs/CDlgReportsExWindow.h"
#include "gui/dialogs/CNewReportDlgWindow.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::click;
using fintrel::test::commandOutput;
using fintrel::test::postScriptPages;
using fintrel::test::printToPostScript;
using fintrel::test::settle;
using fintrel::test::shownDialog;
using fintrel::test::saveTestScreenshot;

CFintrelDoc& doc() { return *wxGetApp().document(); }

// Lets events and timers run until the condition holds or the wait gives up.
template <typename Condition>
bool waitFor(Condition condition, int maxMilliseconds = 5000) {
  for (int waited = 0; waited < maxMilliseconds; waited += 10) {
    if (condition()) return true;
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return condition();
}

void sendKey(wxWindow* focused, int key, bool ctrl, bool shift = false) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = ctrl;
  event.m_shiftDown = shift;
  event.SetEventObject(focused);
  focused->GetEventHandler()->ProcessEvent(event);
}

class ReportsDialogWindowTest : public ::testing::Test {
 protected:
  fintrel::test::ScriptedUi ui_;
  WxDialogHost host_{ui_};
};

TEST_F(ReportsDialogWindowTest, OpensOnTheWaitingPageThenShowsTheReportAndWorksItsCommands) {
  const fs::path folder = fs::temp_directory_path() / ("fintrel-reports-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const size_t reportsBefore = doc().reports.size();
  bool checked = false;
  wxString shownReport;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgReportsExWindow>();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no reports dialog";
      return;
    }
    checked = true;
    // The waiting page at once, the report without user action.
    EXPECT_TRUE(dialog->firstBuildPending());
    const std::u16string waiting = dialog->preview()->document().plainText();
    EXPECT_NE(waiting.find(u"Please"), std::u16string::npos);
    EXPECT_FALSE(saveTestScreenshot(dialog, "waiting").empty());
    EXPECT_TRUE(waitFor([&] { return !dialog->firstBuildPending(); }));
    // Choosing a definition builds it at once.
    wxChoice* reports = dialog->reportChoice();
    const int transactions = reports->FindString("Transactions");
    ASSERT_NE(transactions, wxNOT_FOUND);
    fintrel::test::choose(reports, transactions);
    EXPECT_NE(dialog->preview()->document().plainText(), waiting);
    settle(dialog);
    EXPECT_FALSE(saveTestScreenshot(dialog, "report").empty());

    // Details shows and hides the selection controls; the caption follows.
    wxWindow* details = dialog->FindWindow(CDlgReportsExWindow::ID_DETAILS);
    wxWindow* accounts = dialog->FindWindow(CDlgReportsExWindow::ID_ACCOUNTS);
    EXPECT_FALSE(dialog->detailsShown());
    EXPECT_FALSE(accounts->IsShown());
    click(details);
    EXPECT_TRUE(dialog->detailsShown());
    EXPECT_TRUE(accounts->IsShown());
    EXPECT_EQ(dialog->accountList()->getItemCount(), static_cast<int>(doc().accounts.size()));
    // Names show whole where the lists have room for them.
    settle(dialog);
    for (CKyListCtrl* list : {dialog->accountList(), dialog->categoryList()})
      for (int row = 0; row < list->getItemCount(); ++row)
        EXPECT_LE(list->body()->cellWidthFor(2, list->getItemText(row, 2)), list->getColumnWidth(2))
            << list->getItemText(row, 2);
    // The screen shows it: the first row's colour reaches the list's right edge.
    for (CKyListCtrl* list : {dialog->accountList(), dialog->categoryList()}) {
      const wxPoint middle(list->body()->GetClientSize().x / 2, list->body()->rowHeight() / 2);
      const wxPoint right(list->body()->GetClientSize().x - 2, middle.y);
      const std::string shown = fintrel::test::screenColourAt(list->body(), middle);
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(fintrel::test::screenColourAt(list->body(), right), shown);
    }
    EXPECT_FALSE(saveTestScreenshot(dialog, "details").empty());

    // Never smaller than 800 by 600.
    dialog->SetSize(wxSize(700, 500));
    settle(dialog);
    EXPECT_GE(dialog->GetSize().x, CDlgReportsExWindow::minWidth);
    EXPECT_GE(dialog->GetSize().y, CDlgReportsExWindow::minHeight);

    // Save As through the name dialog, then the undo keys with the focus in the report choice.
    wxTheApp->CallAfter([] {
      auto* names = shownDialog<CNewReportDlgWindow>();
      if (names == nullptr) {
        ADD_FAILURE() << "no name dialog";
        return;
      }
      names->nameField()->SetValue("Window test");
      EXPECT_FALSE(saveTestScreenshot(names, "name").empty());
      click(names->FindWindow(wxID_OK));
    });
    click(dialog->FindWindow(CDlgReportsExWindow::ID_SAVE_AS));
    EXPECT_EQ(reports->GetStringSelection(), " - Window test");
    EXPECT_EQ(doc().reports.size(), reportsBefore + 1);
    EXPECT_TRUE(dialog->FindWindow(CDlgReportsExWindow::ID_DELETE)->IsEnabled());
    reports->SetFocus();
    sendKey(reports, 'Z', true);
    EXPECT_EQ(doc().reports.size(), reportsBefore);
    EXPECT_EQ(reports->FindString(" - Window test"), wxNOT_FOUND);
    sendKey(reports, 'Y', true);
    EXPECT_EQ(doc().reports.size(), reportsBefore + 1);
    EXPECT_NE(reports->FindString(" - Window test"), wxNOT_FOUND);

    // Save: a name without extension gets ".rtf"; pandoc reads what was written.
    ui_.savePaths.push_back(fintrel::utf8ToUtf16((folder / "saved").string()));
    click(dialog->FindWindow(CDlgReportsExWindow::ID_SAVE));
    const fs::path saved = folder / "saved.rtf";
    EXPECT_TRUE(fs::exists(saved));
    const std::string text = commandOutput("pandoc -f rtf -t plain --wrap=none '" + saved.string() + "' 2>&1");
    EXPECT_EQ(text.find("(command failed)"), std::string::npos) << text;
    EXPECT_FALSE(text.empty());

    // Print into PostScript: the file has the pages the printout counted.
    const fs::path ps = folder / "report.ps";
    wxString title;
    dialog->printRunner = [&](wxPrintout& printout) {
      title = printout.GetTitle();
      return printToPostScript(printout, ps);
    };
    click(dialog->FindWindow(CDlgReportsExWindow::ID_PRINT));
    EXPECT_GE(dialog->printedPages(), 1);
    EXPECT_EQ(postScriptPages(ps), dialog->printedPages());
    EXPECT_TRUE(title.EndsWith(" - " + reports->GetStringSelection())) << title;
    shownReport = reports->GetStringSelection();
    // Escape closes as Close does, storing the choices.
    sendKey(reports, WXK_ESCAPE, false);
  });
  const fintrel::DialogEdits edits = host_.showReports(doc().dialogMembers());
  EXPECT_TRUE(checked);
  EXPECT_TRUE(edits.changed);
  EXPECT_EQ(fintrel::utf8ToUtf16(shownReport.utf8_string()), doc().manager.appDefaults->reportName);
  EXPECT_EQ(doc().manager.appDefaults->reportShortView, 1);
  EXPECT_TRUE(edits.undoSteps.empty()) << "the dialog keeps its steps";
  EXPECT_TRUE(ui_.messages.empty()) << (ui_.messages.empty() ? "" : fintrel::utf16ToUtf8(ui_.messages[0].text));
  // The definition made here is taken out again.
  EXPECT_TRUE(doc().runUserAction([](CJournalPair& step) {
    doc().manager.deleteReport(doc().reports, u"Window test", step.undoScript, step.redoScript);
  }));
  doc().undoList.clear();
  EXPECT_EQ(doc().reports.size(), reportsBefore);
  std::error_code error;
  fs::remove_all(folder, error);
}

}  // namespace
