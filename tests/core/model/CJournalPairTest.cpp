/*
 * Builds the undo and redo scripts of one action and reads them back. addJournalRecords puts each
 * undo record in front of the script and each redo record at its end, so both scripts run from
 * left to right and undo still takes back the latest change first. splitJournalScript cuts a
 * script into records, which are parsed one by one into the pair's entry.
 */
#include "core/model/CJournalPair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/JournalScript.h"

namespace {

using Records = std::vector<std::u16string>;

TEST(CJournalPairTest, NewPairIsEmpty) {
  const CJournalPair pair;
  EXPECT_TRUE(pair.isEmpty());
  EXPECT_TRUE(pair.redoScript.empty());
  EXPECT_EQ(pair.undoEntry.opCode, -1);
  EXPECT_EQ(pair.redoEntry.opCode, -1);
}

TEST(CJournalPairTest, UndoRunsNewestFirstAndRedoOldestFirst) {
  CJournalPair pair;
  // Three changes A, B, C of one action, each recorded by the writer that made it.
  fintrel::addJournalRecords(pair.undoScript, pair.redoScript, fintrel::journalRecord(u"sv", u"1::1.000000;"),
                             fintrel::journalRecord(u"sv", u"1::2.000000;"));
  // After this second change the undo script reads "sn 1::Old;sv 1::1.000000;", with the newer
  // record in front.
  fintrel::addJournalRecords(pair.undoScript, pair.redoScript, u"sn 1::Old;", u"sn 1::New;");
  fintrel::addJournalRecords(pair.undoScript, pair.redoScript, u"ct 2::x;", u"dt 2::x;");
  EXPECT_FALSE(pair.isEmpty());
  EXPECT_EQ(pair.undoScript, u"ct 2::x;sn 1::Old;sv 1::1.000000;");
  EXPECT_EQ(pair.redoScript, u"sv 1::2.000000;sn 1::New;dt 2::x;");

  // Undo parses every record of its script into the step's own entry, in script order.
  std::vector<std::int32_t> ops;
  for (const std::u16string& record : fintrel::splitJournalScript(pair.undoScript)) {
    ASSERT_TRUE(pair.undoEntry.parseJournalRecord(record));
    ops.push_back(pair.undoEntry.opCode);
  }
  EXPECT_EQ(ops, (std::vector<std::int32_t>{1000, 1102, 1108}));
  // Each parse overwrites the entry, so after the loop it holds the last record of the script,
  // which undoes the oldest change.
  EXPECT_EQ(pair.undoEntry.args, (Records{u"1", u"1.000000"}));

  // Steps move between lists as copies.
  const CJournalPair copy = pair;
  pair.undoEntry = CJournalEntry();
  EXPECT_EQ(copy.undoEntry.opCode, 1108);
  EXPECT_EQ(copy.redoScript, pair.redoScript);
}

struct SplitCase {
  const char16_t* script;
  Records records;
};

// Pieces lose their semicolon, which the record parser does not need, and a last piece without one
// is still returned.
TEST(CJournalPairTest, ScriptSplitSkipsEmptyPieces) {
  const SplitCase cases[] = {
      {u"", {}},
      {u";;;", {}},
      {u"sv 1::2.000000;", {u"sv 1::2.000000"}},
      {u"sp 20240101::20241231::;bc EUR;", {u"sp 20240101::20241231::", u"bc EUR"}},
      {u";;ac EUR;;;du USD", {u"ac EUR", u"du USD"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fintrel::splitJournalScript(c.script), c.records);
  }
}

}  // namespace
