// The shell's dialog windows: new, rename and restore of plans, the set-password dialog, the wait
// dialog and the options. Each is opened the way the program opens it, driven through the events
// its controls send, photographed and closed.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <atomic>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GuiTestUtils.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "core/dialogs/CDlgNewProject.h"
#include "core/dialogs/CDlgOptions.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/storage/CBackupList.h"
#include "core/storage/ProjectPassword.h"
#include "gui/app/WxDialogHost.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/CDlgOptBackupWindow.h"
#include "gui/dialogs/CDlgOptGeneralWindow.h"
#include "gui/dialogs/CDlgOptInternationalWindow.h"
#include "gui/dialogs/CDlgOptionNetworkWindow.h"
#include "gui/dialogs/CDlgOptionsWindow.h"
#include "gui/dialogs/CDlgRenameProjectWindow.h"
#include "gui/dialogs/CDlgRestoreBackupWindow.h"
#include "gui/dialogs/CDlgSetPasswdWindow.h"
#include "gui/dialogs/CDlgWaitWindow.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace {

using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::settle;
using fintrel::test::shownDialog;
using fintrel::test::testScreenshot;

// wxCheckBox::SetValue changes the box without sending an event, so the click event is built by
// hand with the box's id, itself as sender and the new state. ProcessEvent runs the handlers
// before it returns, so a caller can check their effect on the next line.
void tick(wxCheckBox* box, bool checked) {
  box->SetValue(checked);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(checked ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

// Puts the suite's name in front of the picture's name, for tests that take more than one picture.
void screenshot(wxWindow* window, const std::string& name) {
  fintrel::test::namedScreenshot(window, "ShellDialogWindowsTest." + name);
}

// Modal dialogs block the test body, so each test queues its steps with CallAfter before it opens
// the dialog. The dialog's own event loop then runs them, and a click on OK or Cancel inside them
// lets the blocked call return. The steps may hold references to the test's locals because that
// call returns before the locals go.
class ShellDialogWindowsTest : public ::testing::Test {
 protected:
  fintrel::test::TemporaryUserFolders folders_;
  // Stands in for the user in boxes beyond the dialog under test: it records messages and hands
  // out the colours and fonts a test puts into it. It must be declared before host_, which is
  // built from it. GoogleTest makes a new fixture for each test, so the message list starts empty.
  fintrel::test::ScriptedUi ui_;
  WxDialogHost host_{ui_};
};

TEST_F(ShellDialogWindowsTest, NewProjectTakesNameAndPeriod) {
  const std::filesystem::path plans = folders_.root() / "plans";
  std::filesystem::create_directories(plans);
  // The file makes the name Haushalt a taken one in this folder; the warning checked below depends
  // on it.
  fintrel::test::writeFileBytes(plans / "Haushalt.fintrel", "x");
  // The controller is set up here without the host, so that plansFolder can point into the
  // temporary folders.
  CDlgNewProject controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.defaultName = u"Untitled";
  controller.plansFolder = fintrel::utf8ToUtf16(plans.string());

  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgNewProjectWindow>();
    ASSERT_NE(dialog, nullptr);
    auto* name = control<wxTextCtrl>(dialog, CDlgNewProjectWindow::ID_NAME);
    auto* warning = control<CKyStatic>(dialog, CDlgNewProjectWindow::ID_WARNING);
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_TRUE(name != nullptr && warning != nullptr && ok != nullptr);
    EXPECT_EQ(name->GetHint(), "Untitled");
    EXPECT_FALSE(warning->IsShown());
    // SetValue on a text field sends the text event just as typing does, so warning and OK button
    // are already up to date on the next line.
    name->SetValue("Haushalt");
    EXPECT_TRUE(warning->IsShown());
    EXPECT_FALSE(ok->IsEnabled());
    screenshot(dialog, "NewProjectExistingName");
    name->SetValue("Urlaub");
    EXPECT_FALSE(warning->IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    // Start after finish is refused with a message; the dialog stays.
    dialog->startPicker()->setMonth(2027, 3);
    // February 2027 lies before the start in March 2027, so the next OK must be refused.
    dialog->finishPicker()->setMonth(2027, 2);
    click(ok);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_EQ(ui_.messages.size(), 1u);
    // The selection counts from zero, so 2 is March. Start and finish are now the same month,
    // which is accepted as a period of one month.
    dialog->finishPicker()->monthChoice()->SetSelection(2);
    dialog->finishPicker()->yearField()->SetValue("2027");
    testScreenshot(dialog);
    click(ok);
  });
  // The lambda limits the window's life: it is gone before the checks, while the controller, which
  // outlives it, supplies name, start and finish.
  const fintrel::NewProjectAnswer answer = [&] {
    CDlgNewProjectWindow window(nullptr, controller);
    const bool ok = window.ShowModal() == wxID_OK;
    return fintrel::NewProjectAnswer{ok, controller.name, controller.start, controller.finish};
  }();
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.name, u"Urlaub");
  // The pickers know only month and year. The start becomes the first second of its month and the
  // finish the last second of its month, here 1 March 00:00:00 to 31 March 23:59:59.
  EXPECT_EQ(answer.start, CTime(2027, 3, 1, 0, 0, 0).getTime());
  EXPECT_EQ(answer.finish, CTime(2027, 3, 31, 23, 59, 59).getTime());
  // Still one message, the one from the refused period: the accepted OK added none.
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, languageObject().currentTexts(44));
}

TEST_F(ShellDialogWindowsTest, NewProjectThroughTheHostCancels) {
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgNewProjectWindow>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->FindWindow(wxID_CANCEL));
  });
  // The call blocks until the queued step has pressed Cancel; the answer then carries ok as false.
  EXPECT_FALSE(host_.askNewProject(u"Untitled").ok);
}

TEST_F(ShellDialogWindowsTest, RenameRefusesABlankName) {
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgRenameProjectWindow>();
    ASSERT_NE(dialog, nullptr);
    auto* name = control<wxTextCtrl>(dialog, CDlgRenameProjectWindow::ID_NAME);
    auto* warning = control<CKyStatic>(dialog, CDlgRenameProjectWindow::ID_WARNING);
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_TRUE(name != nullptr && warning != nullptr && ok != nullptr);
    EXPECT_EQ(name->GetValue(), "Haushalt");
    // Three spaces are not an empty text, yet they count as no name: the warning appears and OK is
    // blocked.
    name->SetValue("   ");
    EXPECT_TRUE(warning->IsShown());
    EXPECT_EQ(warning->shownText(), fintrel::gui::toWx(languageObject().currentTexts(303)));
    EXPECT_FALSE(ok->IsEnabled());
    testScreenshot(dialog);
    name->SetValue(wxString::FromUTF8("Haushalt 2027"));
    EXPECT_FALSE(warning->IsShown());
    click(ok);
  });
  // The host returns the typed name only, without folder or extension, although it is also given
  // the plan's full path.
  const std::optional<std::u16string> typed = host_.askRenameProject(u"Haushalt", u"/home/a/Haushalt.fintrel");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(*typed, u"Haushalt 2027");
}

TEST_F(ShellDialogWindowsTest, RestoreOffersTheNewestBackupFirst) {
  std::list<CBackupEntry> entries;
  for (const char16_t* file :
       {u"Haushalt-03.04.2025-10.11.12.fintrel.backup", u"Urlaub-05.06.2025-08.00.05.fintrel.backup"}) {
    CBackupEntry entry;
    entry.file = file;
    // The parser works from entry.file, so the name has to be set first.
    CBackupList::parseBackupName(entry);
    entries.push_back(entry);
  }
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgRestoreBackupWindow>();
    ASSERT_NE(dialog, nullptr);
    CKyListCtrl* list = dialog->list();
    wxWindow* restore = dialog->FindWindow(wxID_OK);
    ASSERT_EQ(list->getItemCount(), 2);
    // The entries went in with the older Haushalt backup first, but row 0 shows Urlaub: the dialog
    // sorts them by date, newest on top.
    EXPECT_EQ(list->getItemText(0, 2), "Urlaub");
    // Column 0 exists but has no width, so the user does not see it.
    EXPECT_EQ(list->getColumnWidth(0), 0);
    EXPECT_FALSE(restore->IsEnabled());
    // Row 1 is the Haushalt backup, which was the first entry passed in. The result checked at the
    // end therefore shows that a row leads back to its own entry after sorting.
    selectListItem(*list, 1);
    EXPECT_TRUE(restore->IsEnabled());
    testScreenshot(dialog);
    click(restore);
  });
  const std::optional<std::u16string> chosen = host_.chooseBackup(entries, u"/home/a/Backup");
  ASSERT_TRUE(chosen.has_value());
  // The answer is a full path: the backup folder, a slash and the chosen entry's file name.
  EXPECT_EQ(*chosen, u"/home/a/Backup/Haushalt-03.04.2025-10.11.12.fintrel.backup");
}

TEST_F(ShellDialogWindowsTest, SetPasswordChecksTheOldOneAndTheConfirmation) {
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgSetPasswdWindow>();
    ASSERT_NE(dialog, nullptr);
    auto* oldField = control<wxTextCtrl>(dialog, CDlgSetPasswdWindow::ID_OLD);
    auto* newField = control<wxTextCtrl>(dialog, CDlgSetPasswdWindow::ID_NEW);
    auto* confirm = control<wxTextCtrl>(dialog, CDlgSetPasswdWindow::ID_CONFIRM);
    auto* hint = control<wxTextCtrl>(dialog, CDlgSetPasswdWindow::ID_HINT);
    auto* oldMark = dialog->FindWindow(CDlgSetPasswdWindow::ID_OLD_MARK);
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_TRUE(oldField && newField && confirm && hint && oldMark && ok);
    EXPECT_TRUE(oldField->IsEnabled());
    EXPECT_EQ(hint->GetValue(), "alter Hinweis");
    // With the old password still empty its mark is shown and OK is blocked.
    EXPECT_TRUE(oldMark->IsShown());
    EXPECT_FALSE(ok->IsEnabled());
    testScreenshot(dialog);
    // The hint stops at 60 characters.
    hint->SetValue(wxString('h', 60));
    // The field is filled exactly to its limit first, so this one further character has to be
    // dropped.
    hint->WriteText("x");
    EXPECT_EQ(hint->GetValue().length(), 60u);
    hint->SetValue("neuer Hinweis");
    // A wrong old password still clears the mark and enables OK, since the mark reacts to the
    // field being filled. Whether the password is right is decided only when OK is pressed.
    oldField->SetValue("falsch");
    newField->SetValue("neu");
    confirm->SetValue("neu");
    EXPECT_FALSE(oldMark->IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    click(ok);
    EXPECT_TRUE(dialog->IsModal());
    // Only the old password is entered again. The new one and its confirmation have survived the
    // refusal, or this second OK could not succeed.
    oldField->SetValue("alt");
    click(ok);
  });
  // The dialog gets a digest of the old password, not its text, so the typed one has to be
  // compared by digest.
  const fintrel::NewPasswordAnswer answer =
      host_.askNewPassword(fintrel::projectPasswordDigest(u"alt"), u"alter Hinweis");
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(answer.password, u"neu");
  EXPECT_EQ(answer.hint, u"neuer Hinweis");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, languageObject().currentTexts(172));
}

TEST_F(ShellDialogWindowsTest, WaitDialogFollowsItsWorkerAndWaitsForItAfterCancel) {
  CDlgWaitWindow dialog(nullptr);
  // Both flags are shared between the worker's thread and the GUI thread, hence atomic. The worker
  // sets workerEnded as its last step, and release holds it back until the GUI side has made its
  // checks.
  std::atomic<bool> workerEnded{false};
  std::atomic<bool> release{false};
  wxTheApp->CallAfter([&] {
    auto* gauge = control<wxGauge>(&dialog, CDlgWaitWindow::ID_PROGRESS);
    ASSERT_NE(gauge, nullptr);
    // The worker's events reach the bar through the event loop.
    for (int waited = 0; waited < 5000 && gauge->GetValue() != 2; waited += 10) {
      // This step itself occupies the event loop, so without the Yield the worker's progress would
      // never reach the gauge. The wait ends after about five seconds if the value 2 does not
      // come.
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    EXPECT_EQ(gauge->GetRange(), 4);
    EXPECT_EQ(gauge->GetValue(), 2);
    testScreenshot(&dialog);
    click(dialog.FindWindow(wxID_CANCEL));
    // Cancel only asks: the dialog stays until the worker has ended.
    EXPECT_TRUE(dialog.IsModal());
    // Set only after the check above: a worker released earlier could end and close the dialog
    // before IsModal is asked.
    release = true;
  });
  EXPECT_EQ(dialog.run([&](CDlgWait::Progress& progress) {
              progress.setRange(4);
              progress.setText(u"EUR");
              progress.setPosition(1);
              progress.setPosition(2);
              while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              // Cancel was clicked before release was set, so cancelled() is true here and the
              // step to 4 is skipped. That is why the position is still 2 at the end.
              if (!progress.cancelled()) progress.setPosition(4);
              workerEnded = true;
            }),
            wxID_CANCEL);
  // run has returned only after the worker finished, so the locals the worker refers to were alive
  // throughout.
  EXPECT_TRUE(workerEnded);
  EXPECT_TRUE(dialog.controller().cancelRequested());
  EXPECT_EQ(dialog.controller().position, 2);
}

// Fixes the locale to en-US and the system proxy to empty values, so that the defaults the tests
// compare with do not depend on the machine.
std::unique_ptr<CSettings> testSettings() {
  fintrel::SettingsSources sources;
  sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
  return std::make_unique<CSettings>(std::move(sources));
}

TEST_F(ShellDialogWindowsTest, OptionsPagesEditOnlyTheWorkingCopy) {
  auto live = testSettings();
  auto working = testSettings();
  working->copyFrom(*live);
  CDlgOptions controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.settings = working.get();
  ui_.colours = {RGB(10, 20, 30)};
  LOGFONTW chosen = working->defaultFont;
  // A negative lfHeight gives the character height in pixels. At 96 dpi, 16 pixels are 16 * 72 /
  // 96 = 12 points, the size the font example shows below.
  chosen.lfHeight = -16;
  ui_.fonts = {chosen};

  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgOptionsWindow>();
    ASSERT_NE(dialog, nullptr);
    fintrel::test::waitUntilShown(dialog);
    wxWindow* general = dialog->page(CDlgOptions::General);
    EXPECT_TRUE(general->IsShown());
    click(general->FindWindow(CDlgOptGeneralWindow::ID_SELECT_NEGATIVE));
    click(general->FindWindow(CDlgOptGeneralWindow::ID_SELECT_FONT));
    auto* fontExample = control<CKyStatic>(general, CDlgOptGeneralWindow::ID_FONT_EXAMPLE);
    EXPECT_TRUE(fontExample->shownText().Contains(", 12\nExample defalt font 0123456789"));
    EXPECT_EQ(control<CKyStatic>(general, CDlgOptGeneralWindow::ID_EXAMPLE_NEGATIVE)->textColor, RGB(10, 20, 30));
    testScreenshot(dialog);

    // The tree chooses the pages by their texts.
    wxTreeCtrl* tree = dialog->tree();
    // The cookie holds the position of the walk through the children, so GetFirstChild and each
    // GetNextChild must share the same one.
    wxTreeItemIdValue cookie;
    std::vector<wxTreeItemId> items;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      items.push_back(item);
    }
    ASSERT_EQ(items.size(), 4u);
    // SelectItem sends the tree's selection event, and that switches the page. The items are used
    // here as 1 International, 2 Backup and 3 Network.
    tree->SelectItem(items[1]);
    wxWindow* international = dialog->page(CDlgOptions::International);
    EXPECT_TRUE(international->IsShown());
    EXPECT_FALSE(general->IsShown());
    auto* decimals = control<wxTextCtrl>(international, CDlgOptInternationalWindow::ID_DECIMALS);
    decimals->SetValue("9");
    // The field corrects itself while it is edited: 9 is too many decimals and turns into 6 at
    // once, without waiting for OK.
    EXPECT_EQ(decimals->GetValue(), "6");
    screenshot(dialog, "OptionsInternational");

    tree->SelectItem(items[3]);
    wxWindow* network = dialog->page(CDlgOptions::Network);
    EXPECT_TRUE(network->IsShown());
    auto* useProxy = control<wxCheckBox>(network, CDlgOptionNetworkWindow::ID_USE_PROXY);
    auto* authentication = control<wxCheckBox>(network, CDlgOptionNetworkWindow::ID_AUTHENTICATION);
    auto* address = network->FindWindow(CDlgOptionNetworkWindow::ID_ADDRESS);
    auto* user = network->FindWindow(CDlgOptionNetworkWindow::ID_USER);
    // The two boxes work in levels: the proxy box opens the address and the authentication box,
    // and the user field stays closed while authentication is off. Turning the proxy off again
    // closes the authentication box as well.
    tick(useProxy, true);
    tick(authentication, false);
    EXPECT_TRUE(address->IsEnabled());
    EXPECT_TRUE(authentication->IsEnabled());
    EXPECT_FALSE(user->IsEnabled());
    control<wxTextCtrl>(network, CDlgOptionNetworkWindow::ID_ADDRESS)->SetValue("proxy");
    screenshot(dialog, "OptionsNetwork");
    tick(useProxy, false);
    EXPECT_FALSE(address->IsEnabled());
    EXPECT_FALSE(authentication->IsEnabled());

    tree->SelectItem(items[2]);
    wxWindow* backup = dialog->page(CDlgOptions::Backup);
    EXPECT_TRUE(backup->IsShown());
    control<wxTextCtrl>(backup, CDlgOptBackupWindow::ID_COUNT)->SetValue("0");
    screenshot(dialog, "OptionsBackup");
    click(dialog->FindWindow(wxID_CANCEL));
  });
  {
    CDlgOptionsWindow window(nullptr, controller);
    EXPECT_EQ(window.ShowModal(), wxID_CANCEL);
  }
  // The working copy took the choices; the live settings saw nothing.
  EXPECT_EQ(working->negativeTextColor, RGB(10, 20, 30));
  // The picked colour is in the working copy although the dialog ended with Cancel. Discarding the
  // choices is therefore up to whoever owns the copy, and the live settings keep their default.
  EXPECT_EQ(live->negativeTextColor, RGB(180, 0, 26));
  EXPECT_NE(live->defaultFont.lfHeight, -16);
  EXPECT_FALSE(live->useProxy);
  EXPECT_EQ(live->backupCount, 30);
}

TEST_F(ShellDialogWindowsTest, OptionsOkThroughTheHostWritesThePagesIntoTheCopy) {
  auto live = testSettings();
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgOptionsWindow>();
    ASSERT_NE(dialog, nullptr);
    dialog->showPage(CDlgOptions::Backup);
    control<wxTextCtrl>(dialog->page(CDlgOptions::Backup), CDlgOptBackupWindow::ID_COUNT)->SetValue("0");
    dialog->showPage(CDlgOptions::International);
    auto* language = control<wxChoice>(dialog->page(CDlgOptions::International),
                                       CDlgOptInternationalWindow::ID_LANGUAGE);
    // Selecting by text sends no choice event, so the page has to read the language from the
    // control when OK is pressed.
    language->SetStringSelection("German");
    click(dialog->FindWindow(wxID_OK));
  });
  auto copy = testSettings();
  copy->copyFrom(*live);
  EXPECT_TRUE(host_.editOptions(*copy));
  EXPECT_EQ(copy->backupCount, 0);  // raised to 1 when the command takes the copy over
  // The list shows the language's name, German, while the settings store its code, de.
  EXPECT_EQ(copy->language, u"de");
  EXPECT_EQ(live->language, u"en");
}

}  // namespace
