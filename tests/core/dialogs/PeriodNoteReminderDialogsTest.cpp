// The calendar period, day note and reminder dialogs without windows, and what the document does
// with their answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/dialogs/CDlgCalendarPeriod.h"
#include "core/dialogs/CDlgNotes.h"
#include "core/dialogs/CDlgReminds.h"
#include "core/model/CReminderTime.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/sqlite/SQLite3Table.h"

namespace fintrel::test {
namespace {

// Each test starts with a fresh document holding a new plan. Both hooks wait for saves, so a test
// neither counts a save begun by the setup nor ends while one is still running.
class PeriodNoteReminderDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024, shown 15 March
    document->waitForSaves();
  }
  void TearDown() override { document->waitForSaves(); }

  DocumentEnvironment env;  // Europe/Berlin
  std::unique_ptr<CFintrelDoc> document;
};

// One dialog serves all the cases, and the test sets its fields as the pickers would. A finish
// month counts in full: February 2024 ends on the 29th at 23:59:59, so the same month for start
// and finish still gives a valid period.
TEST_F(PeriodNoteReminderDialogsTest, ThePeriodRunsFromTheStartMonthsFirstSecondToTheFinishMonthsLast) {
  CDlgCalendarPeriod dialog(&::languageObject(), document->utilFuncs, env.ui);
  dialog.project = document->project.get();
  dialog.OnInitDialog();
  EXPECT_EQ((std::vector<int>{dialog.startYear, dialog.startMonth, dialog.finishYear, dialog.finishMonth}),
            (std::vector<int>{2024, 3, 2024, 12}));
  struct Case {
    const char* what;
    int startYear, startMonth, finishYear, finishMonth;
    int64_t start, finish;
  };
  const Case cases[] = {
      {"one month", 2025, 11, 2025, 11, localSeconds(2025, 11, 1, 0), localSeconds(2025, 11, 30, 23, 59, 59)},
      // The clocks go forward on 30 March 2025; the month still ends on the 31st at 23:59:59.
      {"daylight saving", 2025, 1, 2025, 3, localSeconds(2025, 1, 1, 0), localSeconds(2025, 3, 31, 23, 59, 59)},
      {"leap year", 1971, 1, 2024, 2, localSeconds(1971, 1, 1, 0), localSeconds(2024, 2, 29, 23, 59, 59)},
      {"last month offered", 2030, 12, 2030, 12, localSeconds(2030, 12, 1, 0), localSeconds(2030, 12, 31, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.startYear = c.startYear;
    dialog.startMonth = c.startMonth;
    dialog.finishYear = c.finishYear;
    dialog.finishMonth = c.finishMonth;
    EXPECT_TRUE(dialog.onOK());
    EXPECT_EQ(dialog.periodStart, c.start);
    EXPECT_EQ(dialog.periodFinish, c.finish);
  }
  EXPECT_TRUE(env.ui.messages.empty());

  // A finish month before the start month: text 44, the dialog stays open, nothing is taken.
  dialog.startYear = 2025;
  dialog.startMonth = 6;
  dialog.finishYear = 2025;
  dialog.finishMonth = 5;
  EXPECT_FALSE(dialog.onOK());
  // Still the start of the last accepted case, December 2030, and not June 2025: a refused OK
  // leaves the period as it was.
  EXPECT_EQ(dialog.periodStart, localSeconds(2030, 12, 1, 0));
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text, ::languageObject().currentTexts(44));
  EXPECT_EQ(env.ui.messages[0].caption, ::languageObject().currentTexts(177));
  EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Exclamation);
}

// The first part uses the dialog alone, the second sends the day note command through the document
// with scripted answers. The note is checked in three places: on the current day, in the notes
// table and on the undo list.
TEST_F(PeriodNoteReminderDialogsTest, TheNoteIsOneStepAndOnlyAChangeIsWritten) {
  CDlgNotes dialog;
  dialog.noteText = u"Dentist";
  dialog.onDelete();
  EXPECT_TRUE(dialog.noteText.empty());
  dialog.onClose(u"Kept");
  EXPECT_EQ(dialog.noteText, u"Kept");

  CFintrelDoc& doc = *document;
  // Reads the notes table itself, so an answer that reached only memory fails. A row becomes day
  // id, bar and text; 15 March 2024 has the id 20240315.
  const auto storedNotes = [&] {
    std::vector<std::string> notes;
    SQLite3Table table = doc.manager.database.queryTable("select dayId, content from notes order by dayId");
    for (int row = 0; row < table.rowCount(); ++row) {
      table.selectRow(row);
      notes.push_back(std::string(table.cellText(0)) + "|" + table.cellText(1));
    }
    return notes;
  };
  struct Case {
    const char* what;
    std::u16string answer;
    std::vector<std::string> stored;
    size_t steps;
    int saves;
  };
  // The cases build on each other: the second repeats the note the first one stored. Steps is the
  // total on the undo list so far, saves only what this one command caused, so the unchanged note
  // stays at 1 step with 0 saves.
  const Case cases[] = {
      {"typed", u"Dentist", {"20240315|Dentist"}, 1, 1},
      {"closed unchanged", u"Dentist", {"20240315|Dentist"}, 1, 0},
      {"deleted", u"", {}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.dialogs.notes.push_back(c.answer);
    EditAftermath after(doc);
    doc.onCommand(command::DayNote);
    EXPECT_EQ(doc.currentDay()->note, c.answer);
    EXPECT_EQ(storedNotes(), c.stored);
    EXPECT_EQ(doc.undoList.size(), c.steps);
    EXPECT_TRUE(doc.redoList.empty());
    EXPECT_EQ(after.saves(), c.saves);
  }
  EXPECT_EQ(env.dialogs.texts.back(), u"Dentist");  // the dialog was given the day's note
  EXPECT_TRUE(env.dialogs.notAvailable.empty());
  // Undo takes back the deletion alone, which leaves the first case's note.
  doc.undo();
  EXPECT_EQ(doc.currentDay()->note, u"Dentist");
}

TEST_F(PeriodNoteReminderDialogsTest, RemindersListNewestFirstAndLeaveOutThoseWhoseTransactionIsGone) {
  CFintrelDoc& doc = *document;
  std::vector<int> ids;
  for (const char16_t* name : {u"A", u"B", u"C"}) {
    CJournalPair step;
    // The new id is not in the list yet, so A, B and C go to 20, 21 and 22 March.
    insertTransaction(doc, name, step, 2024, 3, 20 + static_cast<int>(ids.size()));
    ids.push_back(doc.manager.getMaxTransactionId());
    CReminderTime reminder;
    reminder.transactionId = ids.back();
    reminder.year = 2024;
    reminder.month = 3;
    // Here the new id is in the list, hence the minus one: for A, 20 + 1 - 1 is the 20th, the day
    // of its transaction.
    reminder.day = 20 + static_cast<int>(ids.size()) - 1;
    reminder.hour = 9;
    reminder.minute = 5;
    doc.reminders.push_back(reminder);
  }
  CDlgReminds dialog(&::languageObject(), doc.utilFuncs);
  dialog.reminders = &doc.reminders;
  dialog.months = doc.months;
  dialog.manager = &doc.manager;
  dialog.OnInitDialog();
  const auto names = [&] {
    std::vector<std::string> out;
    for (const CDlgReminds::Row& row : dialog.rows) out.push_back(utf8(row[3]));
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "B", "A"}));
  const CDlgReminds::Row& first = dialog.rows.front();
  EXPECT_EQ(first[0], CManager::intToText(ids[2]));
  EXPECT_EQ(first[1], doc.utilFuncs->numericDateText(3, 22, 2024));
  EXPECT_EQ(first[2], doc.utilFuncs->timeText(9, 5, -1));
  EXPECT_EQ(first[4], doc.utilFuncs->currencyTextWithSymbol(25.0, doc.accounts.front().currency->symbol, -1));

  // Only the transaction is deleted; the test does not touch the reminder itself. The row has to
  // go because its id no longer leads to a transaction.
  ASSERT_TRUE(doc.runUserAction([&](CJournalPair& step) {
    doc.manager.deleteTransactionById(*doc.months, ids[1], step.undoScript, step.redoScript);
  }));
  // A second start of the same dialog must rebuild the rows: two names are expected, not the old
  // three with two more.
  dialog.OnInitDialog();
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A"}));
}

}  // namespace
}  // namespace fintrel::test
