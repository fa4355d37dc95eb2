// The new, rename and restore dialogs and the two password dialogs without windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "PinnedTimeZone.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "core/dialogs/CDlgNewProject.h"
#include "core/dialogs/CDlgRenameProject.h"
#include "core/dialogs/CDlgRestoreBackup.h"
#include "core/dialogs/CDlgSetPasswd.h"
#include "core/dialogs/CGetPasswd.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"
#include "core/planfile/CBackupList.h"
#include "core/planfile/ProjectFile.h"
#include "core/planfile/ProjectPassword.h"

namespace {

using fintrel::test::PinnedTimeZone;
using fintrel::test::ScriptedUi;

std::string u8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

// Reads its parts as local time, so it gives the expected seconds only while the fixture's zone is
// pinned.
int64_t at(int year, int month, int day, int hour, int minute, int second) {
  return CTime(year, month, day, hour, minute, second).getTime();
}

// No test opens a window: the tests fill a dialog's public fields, call its handlers in the order
// a user would cause them and read the fields back. Messages go to the scripted UI, which collects
// them over the whole test.
class ShellDialogsTest : public ::testing::Test {
 protected:
  ShellDialogsTest() { util_.setLocaleProvider(std::make_shared<fintrel::FixedLocaleProvider>("en-US")); }

  // First member, so the zone is pinned before anything that works with local time and released
  // last.
  PinnedTimeZone zone_{"Europe/Berlin"};
  fintrel::test::TemporaryUserFolders folders_;
  CLanguage& language_ = languageObject();
  CUtilFuncs util_{&languageObject()};
  ScriptedUi ui_;
};

// The start is the first second of the current month. The finish is 31 December, in the same year
// for January and October and in the next for November and December: October 2026 gives a plan of
// three months, November 2026 one of fourteen.
TEST_F(ShellDialogsTest, NewPlanProposesThisMonthToTheEndOfThisOrNextYear) {
  const struct {
    int month;
    int finishYear;
  } cases[] = {{1, 2026}, {10, 2026}, {11, 2027}, {12, 2027}};
  for (const auto& c : cases) {
    // The clock must be in place before the dialog starts, as the proposal is worked out from it,
    // and it must outlive the ScopedClock that refers to it.
    fintrel::FixedClock clock(at(2026, c.month, 17, 15, 30, 0));
    fintrel::ScopedClock use(clock);
    CDlgNewProject dialog(&language_, &util_, ui_);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.start, at(2026, c.month, 1, 0, 0, 0)) << c.month;
    EXPECT_EQ(dialog.finish, at(c.finishYear, 12, 31, 23, 59, 59)) << c.month;
    EXPECT_TRUE(dialog.okEnabled);
  }
}

TEST_F(ShellDialogsTest, NewPlanPickersTakeWholeMonths) {
  EXPECT_EQ(CDlgNewProject::monthStart(2024, 3), at(2024, 3, 1, 0, 0, 0));
  EXPECT_EQ(CDlgNewProject::monthFinish(2024, 2), at(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(CDlgNewProject::monthFinish(2023, 2), at(2023, 2, 28, 23, 59, 59));
  EXPECT_EQ(CDlgNewProject::monthFinish(2030, 12), at(2030, 12, 31, 23, 59, 59));
  // The day the clocks go forward in March does not move the month's start or end.
  EXPECT_EQ(CDlgNewProject::monthFinish(2026, 3), at(2026, 3, 31, 23, 59, 59));
}

TEST_F(ShellDialogsTest, NewPlanValidatesNameAndPeriod) {
  const std::filesystem::path plans = folders_.root() / "plans";
  std::filesystem::create_directories(plans);
  // Only the file's existence counts here; its single byte is no valid plan.
  fintrel::test::writeFileBytes(plans / "Haushalt.fintrel", "x");

  CDlgNewProject dialog(&language_, &util_, ui_);
  dialog.defaultName = u"Untitled";
  dialog.plansFolder = fintrel::utf8ToUtf16(plans.string());
  dialog.OnInitDialog();

  // An existing plan's name shows the warning and disables OK.
  dialog.onNameChanged(u"Haushalt");
  EXPECT_TRUE(dialog.warningShown);
  EXPECT_FALSE(dialog.okEnabled);
  // OK is refused even when called past the disabled button. It raises no message, since the
  // single one counted below belongs to the period check.
  EXPECT_FALSE(dialog.onOK());
  dialog.onNameChanged(u"Haushalt 2");
  EXPECT_FALSE(dialog.warningShown);
  EXPECT_TRUE(dialog.okEnabled);

  // Start after finish: text 44, the dialog stays open; one month for both is fine.
  dialog.setStartMonth(2026, 5);
  dialog.setFinishMonth(2026, 4);
  EXPECT_FALSE(dialog.onOK());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, language_.currentTexts(44));
  EXPECT_EQ(ui_.messages[0].caption, language_.currentTexts(177));
  EXPECT_EQ(ui_.messages[0].icon, fintrel::MessageIcon::Exclamation);
  dialog.setFinishMonth(2026, 5);
  EXPECT_TRUE(dialog.onOK());
  EXPECT_EQ(dialog.name, u"Haushalt 2");
  EXPECT_EQ(dialog.start, at(2026, 5, 1, 0, 0, 0));
  EXPECT_EQ(dialog.finish, at(2026, 5, 31, 23, 59, 59));

  // A name that cannot be a file name is refused; "../Haushalt" is no existing plan either.
  for (const std::u16string name : {u"../Haushalt", u"a/b", u"con:x", u"tab\there"}) {
    // These names match no existing plan, so no warning shows, and they are caught only by OK. The
    // last refusal leaves a message that starts with text 175.
    dialog.onNameChanged(name);
    EXPECT_FALSE(dialog.warningShown) << u8(name);
    EXPECT_FALSE(dialog.onOK()) << u8(name);
  }
  EXPECT_EQ(ui_.messages.back().text.substr(0, language_.currentTexts(175).size()), language_.currentTexts(175));

  // An empty field takes the default name.
  dialog.onNameChanged(u"");
  EXPECT_TRUE(dialog.onOK());
  EXPECT_EQ(dialog.name, u"Untitled");
}

// Renaming has two stages. Blank text is caught while typing, with text 303 and OK disabled; a
// name that cannot be a file name leaves OK enabled and is refused with a message when OK is
// pressed.
TEST_F(ShellDialogsTest, RenameRefusesBlankAndUnsafeNames) {
  CDlgRenameProject dialog(&language_, &util_, ui_);
  dialog.currentName = u"Haushalt";
  dialog.projectPath = u"/home/a/Haushalt.fintrel";
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.name, u"Haushalt");
  EXPECT_FALSE(dialog.warningShown);

  // White space alone, the backspace character included, counts as blank, but spaces around a word
  // do not. The plan's present name is accepted without a warning.
  const struct {
    std::u16string typed;
    bool warning;
    bool ok;
  } cases[] = {
      {u"   ", true, false},       {u" \t\n\b", true, false}, {u"", true, false},
      {u"Haushalt", false, true},  {u"Urlaub", false, true},  {u" Urlaub ", false, true},
  };
  for (const auto& c : cases) {
    dialog.onNameChanged(c.typed);
    EXPECT_EQ(dialog.warningShown, c.warning) << u8(c.typed);
    EXPECT_EQ(dialog.okEnabled, c.ok) << u8(c.typed);
    if (c.warning) EXPECT_EQ(dialog.warningText, language_.currentTexts(303));
    // OK repeats the check itself, so the disabled button is not the only thing that stops a blank
    // name.
    EXPECT_EQ(dialog.onOK(), c.ok) << u8(c.typed);
  }
  EXPECT_TRUE(ui_.messages.empty());

  // The one validator of plan names decides what may become a file name.
  for (const std::u16string name : {u"../Haushalt", u"a\\b", u"x|y", u"..", u"new\x7Fname"}) {
    dialog.onNameChanged(name);
    EXPECT_TRUE(dialog.okEnabled) << u8(name);
    EXPECT_FALSE(dialog.onOK()) << u8(name);
  }
  EXPECT_EQ(ui_.messages.size(), 5u);
}

// The names carry month, day and year, then hour, minute and second, so 03.04.2025 is 4 March. The
// entries go in as 4 March, 5 March and 31 December and come out the other way round.
TEST_F(ShellDialogsTest, RestoreListsNewestFirstAndNeedsASelection) {
  std::list<CBackupEntry> entries;
  for (const char16_t* file : {u"Haushalt-03.04.2025-10.11.12.fintrel.backup",
                               u"Urlaub-03.05.2025-08.00.05.fintrel.backup",
                               u"Haushalt-12.31.2025-23.59.59.fintrel.backup"}) {
    CBackupEntry entry;
    entry.file = file;
    CBackupList::parseBackupName(entry);
    entries.push_back(entry);
  }
  CDlgRestoreBackup dialog(&entries, &language_, &util_);
  dialog.backupFolder = u"/home/a/Fintrel/Backup";
  const std::vector<CDlgRestoreBackup::Row> rows = dialog.OnInitDialog();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].file, u"Haushalt-12.31.2025-23.59.59.fintrel.backup");
  EXPECT_EQ(rows[0].dateTime, util_.numericDateText(12, 31, 2025) + u" " + util_.timeText(23, 59, 59));
  EXPECT_EQ(rows[0].plan, u"Haushalt");
  EXPECT_EQ(rows[1].plan, u"Urlaub");
  EXPECT_EQ(rows[1].dateTime, u"03/05/2025 " + util_.timeText(8, 0, 5));
  EXPECT_EQ(rows[2].file, u"Haushalt-03.04.2025-10.11.12.fintrel.backup");

  EXPECT_FALSE(CDlgRestoreBackup::restoreEnabled(-1));
  EXPECT_TRUE(CDlgRestoreBackup::restoreEnabled(0));
  EXPECT_FALSE(dialog.onRestore(-1));
  // With three rows, 3 is one past the end. Neither bad row may leave a path behind.
  EXPECT_FALSE(dialog.onRestore(3));
  EXPECT_TRUE(dialog.chosenPath.empty());
  EXPECT_TRUE(dialog.onRestore(1));
  EXPECT_EQ(dialog.chosenPath, u"/home/a/Fintrel/Backup/Urlaub-03.05.2025-08.00.05.fintrel.backup");
}

// The test changes the fields directly, so it calls updateMarkers where typing would. OK becomes
// enabled once the required fields have text; whether that text is right is checked only in onOK.
TEST_F(ShellDialogsTest, SetPasswordMarkersAndChecks) {
  // The first password: the old field is off and never required.
  {
    CDlgSetPasswd dialog(&language_, &util_, ui_);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.oldFieldEnabled());
    EXPECT_FALSE(dialog.oldMarkerShown);
    EXPECT_TRUE(dialog.newMarkerShown);
    EXPECT_TRUE(dialog.confirmMarkerShown);
    EXPECT_FALSE(dialog.okEnabled);
    dialog.newPassword = u"Geheim";
    dialog.updateMarkers();
    EXPECT_FALSE(dialog.okEnabled);
    dialog.confirmation = u"geheim";
    dialog.updateMarkers();
    EXPECT_TRUE(dialog.okEnabled);
    // Letter case counts.
    EXPECT_EQ(dialog.onOK(), CDlgSetPasswd::OkResult::StayOpen);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, language_.currentTexts(173));
    dialog.confirmation = u"Geheim";
    // No updateMarkers in between: onOK compares the fields as they are now.
    EXPECT_EQ(dialog.onOK(), CDlgSetPasswd::OkResult::Close);
  }
  // Changing it: the old password must match the plan's digest.
  CDlgSetPasswd dialog(&language_, &util_, ui_);
  // A stored digest is what turns the old password field on, so it is set before OnInitDialog.
  dialog.storedVerifier = fintrel::projectPasswordDigest(u"alt");
  dialog.hint = u"h";
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.oldFieldEnabled());
  EXPECT_TRUE(dialog.oldMarkerShown);
  dialog.newPassword = u"neu";
  dialog.confirmation = u"neu";
  dialog.updateMarkers();
  EXPECT_FALSE(dialog.okEnabled);
  dialog.oldPassword = u"falsch";
  dialog.updateMarkers();
  EXPECT_TRUE(dialog.okEnabled);
  // A result of its own, not StayOpen, tells the caller that the old password is the field to
  // correct.
  EXPECT_EQ(dialog.onOK(), CDlgSetPasswd::OkResult::SelectOldPassword);
  EXPECT_EQ(ui_.messages.back().text, language_.currentTexts(172));
  EXPECT_EQ(ui_.messages.back().caption, language_.currentTexts(177));
  dialog.oldPassword = u"alt";
  EXPECT_EQ(dialog.onOK(), CDlgSetPasswd::OkResult::Close);
  dialog.wipe();
  EXPECT_TRUE(dialog.newPassword.empty());
  EXPECT_TRUE(dialog.oldPassword.empty());
}

// Follows one password through both dialogs. The digest of the typed text is what gets stored, and
// the verifier made from that digest goes into the file header; the prompt must reach the same
// verifier from the same text.
TEST_F(ShellDialogsTest, PromptDigestOpensTheFileThePasswordWasSetFor) {
  // The set-password dialog's password, stored as the document stores it, written as a plan's
  // header; the prompt's digest of the same text must match the file's verifier.
  CDlgSetPasswd set(&language_, &util_, ui_);
  set.OnInitDialog();
  set.newPassword = u"Kätzchen 7";
  set.confirmation = u"Kätzchen 7";
  ASSERT_EQ(set.onOK(), CDlgSetPasswd::OkResult::Close);
  const std::u16string digest = fintrel::projectPasswordDigest(set.newPassword);
  const std::filesystem::path file = folders_.root() / "plan.fintrel";
  std::string bytes = fintrel::projectFileHeaderBytes(22, fintrel::projectPasswordVerifier(digest), u"Hinweis");
  // An empty ZIP archive follows the header: an end record of 4 signature bytes and 18 zero bytes.
  bytes += std::string("PK\x05\x06", 4) + std::string(18, '\0');
  fintrel::test::writeFileBytes(file, bytes);
  fintrel::ProjectFileHeader header;
  ASSERT_EQ(fintrel::readProjectFileHeader(file, header), fintrel::ProjectFileStatus::Ok);

  CGetPasswd prompt(&language_, &util_);
  prompt.filePath = fintrel::utf8ToUtf16(file.string());
  prompt.hint = header.hint;
  EXPECT_EQ(prompt.fileLabelText(), u"plan.fintrel");
  EXPECT_TRUE(prompt.hintShown());
  EXPECT_FALSE(CGetPasswd::okEnabled(u""));
  EXPECT_TRUE(CGetPasswd::okEnabled(u"x"));
  prompt.onOK(u"Kätzchen 7");
  EXPECT_EQ(prompt.typedPassword, u"Kätzchen 7");
  // The prompt hands on a digest of 32 characters here, not the typed text.
  EXPECT_EQ(prompt.password.size(), 32u);
  EXPECT_EQ(fintrel::projectPasswordVerifier(prompt.password), header.verifier);
  // Only the first letter's case differs, which is enough for another verifier.
  prompt.onOK(u"kätzchen 7");
  EXPECT_NE(fintrel::projectPasswordVerifier(prompt.password), header.verifier);
  prompt.wipe();
  EXPECT_TRUE(prompt.password.empty());
  EXPECT_TRUE(prompt.typedPassword.empty());

  CGetPasswd noHint(&language_, &util_);
  EXPECT_FALSE(noHint.hintShown());
}

}  // namespace
