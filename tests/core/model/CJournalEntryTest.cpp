/*
 * Takes journal records apart and checks the pieces: a record is a two-letter code, a blank and
 * fields separated by colons, normally closed by a semicolon. parseJournalRecord turns the code
 * into opCode, keeps the raw field text in payload and puts the unescaped fields into args. Some
 * records are typed out and others come from the number, escape and transaction writers, so both
 * sides are held to one format. An entry can be parsed into repeatedly, and each call, failed or
 * not, replaces what it held.
 */
#include "core/model/CJournalEntry.h"

#include "core/model/CAccount.h"
#include "core/model/CTransaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"

namespace {

using Args = std::vector<std::u16string>;

struct CodeCase {
  const char16_t* code;
  std::int32_t op;
};

constexpr CodeCase kEveryCode[] = {
    {u"ct", 1000}, {u"dt", 1001}, {u"ss", 1101}, {u"sn", 1102}, {u"si", 1103}, {u"sa", 1104},
    {u"st", 1105}, {u"sc", 1106}, {u"sv", 1108}, {u"sy", 1109}, {u"so", 1110}, {u"sp", 1200},
    {u"ca", 1300}, {u"da", 1301}, {u"ea", 1302}, {u"sr", 1303}, {u"cc", 1400}, {u"dc", 1401},
    {u"ac", 1500}, {u"du", 1501}, {u"ec", 1502}, {u"bc", 1503}, {u"cr", 1600}, {u"dr", 1601},
    {u"sm", 1700}, {u"se", 1701}, {u"sd", 1702}, {u"sl", 1703}, {u"sg", 1800}, {u"cn", 1900},
    {u"ch", 2000}, {u"dh", 2001}, {u"eh", 2002}, {u"sh", 2003},
};

TEST(CJournalEntryTest, NewEntryIsEmpty) {
  const CJournalEntry entry;
  // An opCode of -1 marks an entry without a record, both when new and after a failed parse.
  EXPECT_EQ(entry.opCode, -1);
  EXPECT_TRUE(entry.payload.empty());
  EXPECT_TRUE(entry.args.empty());
}

TEST(CJournalEntryTest, EveryRecordCodeParsesToItsOperation) {
  for (const auto& c : kEveryCode) {
    const std::u16string code(c.code);
    CJournalEntry entry;
    EXPECT_TRUE(entry.parseJournalRecord(code + u" 7::x;")) << fintrel::utf16ToUtf8(code);
    EXPECT_EQ(entry.opCode, c.op) << fintrel::utf16ToUtf8(code);
    // The payload keeps its separators and loses the code, the blank and the closing semicolon.
    EXPECT_EQ(entry.payload, u"7::x");
    EXPECT_EQ(entry.args, (Args{u"7", u"x"}));
    EXPECT_EQ(fintrel::journalOpForCode(code), c.op);
    EXPECT_EQ(fintrel::journalCodeForOp(c.op), code);
  }
  // 1107 lies between two used operations but has no code, and the lookup answers with an empty
  // text.
  EXPECT_EQ(fintrel::journalCodeForOp(1107), u"");
}

TEST(CJournalEntryTest, AmountRecordGivesPayloadAndFields) {
  const std::u16string record = u"sv " + fintrel::integerText16(12) + u"::" + fintrel::fixedText16(3.5, 6) + u";";
  // Fixing the text first makes a change in number formatting fail here, before the parser is
  // involved.
  ASSERT_EQ(record, u"sv 12::3.500000;");
  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(record));
  EXPECT_EQ(entry.opCode, 1108);
  EXPECT_EQ(entry.payload, u"12::3.500000");
  EXPECT_EQ(entry.args, (Args{u"12", u"3.500000"}));
}

struct PayloadCase {
  const char16_t* record;
  Args args;
};

// A run of two or more colons counts as one separator, and leading or trailing runs add no field.
// An empty field therefore cannot be written as nothing between separators; it needs a blank or
// the marker, or the later fields would move up one place.
TEST(CJournalEntryTest, PayloadIsCutAtEveryRunOfColons) {
  const PayloadCase cases[] = {
      // A period record as the script split hands it over: trailing empty field, no ";".
      {u"sp 20240101::20241231::", {u"20240101", u"20241231"}},
      {u"sn 5:Rent;", {u"5", u"Rent"}},
      {u"sn 5::::Rent;", {u"5", u"Rent"}},
      {u"sn ::5::Rent::;", {u"5", u"Rent"}},
      {u"sn 5:::Rent", {u"5", u"Rent"}},
      {u"ec USD::$;", {u"USD", u"$"}},
      {u"ac ;", {}},
      {u"ac ::::;", {}},
      {u"ac EUR", {u"EUR"}},
      // Field text is unescaped; a lone blank and the empty marker both mean "no text".
      {u"se 4:: ::1;", {u"4", u"", u"1"}},
      {u"so 9::__empty__;", {u"9", u""}},
      {u"sn 9::a__colon__b__semi_colon__c__quotex2____quotex1____end_line____new_line__;",
       {u"9", u"a:b;c\"'\r\n"}},
      // Only the last ";" belongs to the record.
      {u"sn 9::x;;", {u"9", u"x;"}},
  };
  for (const auto& c : cases) {
    CJournalEntry entry;
    // A record with no fields, such as "ac ;", still parses; it just yields no args.
    EXPECT_TRUE(entry.parseJournalRecord(c.record)) << fintrel::utf16ToUtf8(c.record);
    EXPECT_EQ(entry.args, c.args) << fintrel::utf16ToUtf8(c.record);
  }
}

TEST(CJournalEntryTest, EscapedFieldsRoundTripThroughARecord) {
  const std::u16string name = u"Rent: flat; \"big\" 'one'\r\n";
  // Escaping is applied to the single field. Done over the whole record, it would also replace the
  // separators and the closing semicolon.
  const std::u16string record = u"sn 3::" + escapeJournalField(name) + u";";
  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(record));
  EXPECT_EQ(entry.args, (Args{u"3", name}));
}

// Runs under a comma-decimal locale: the amount must still be written with ".".
TEST(CJournalEntryTest, TransactionRecordEscapesItsTextsAndParsesBack) {
  CAccount account;
  account.id = 2;
  CTransaction t;
  t.id = 7;
  t.name = u"Rent: \"flat\"; May";
  t.type = 1;
  t.setAmount(1234.56);
  // accountId is not set in this test, so the 2 in the fifth field is read through this pointer.
  t.account = &account;
  t.isChecked = true;
  t.parentId = -1;
  t.setStartTime(14, 5, 9);
  // The date goes in as year, month and day in one number and comes out as the thirteenth field.
  // The start time before it is padded the same way: 14:05:09 becomes 140509. The text carries no
  // record code; the caller puts it in front.
  const std::u16string text = t.journalText(20240131);
  EXPECT_EQ(text,
            u"7::Rent__colon__ __quotex2__flat__quotex2____semi_colon__ May::1::1234.560000::2::-1::__empty__::y::"
            u"-1::-1::-1::140509::20240131::-1;");

  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"dt " + text));
  EXPECT_EQ(entry.opCode, 1001);
  EXPECT_EQ(entry.args, (Args{u"7", t.name, u"1", u"1234.560000", u"2", u"-1", u"", u"y", u"-1", u"-1", u"-1",
                              u"140509", u"20240131", u"-1"}));
}

TEST(CJournalEntryTest, ShortOrUnknownRecordsFailAndClearTheEntry) {
  // Codes are case-sensitive and must be followed by a blank. "sv " has nothing after the blank
  // and fails, whereas "ac ;" above, with an empty payload, is accepted.
  const char16_t* bad[] = {u"", u"s", u"sv", u"sv ", u"sv;", u"xx 12::3.5;", u"SV 12::3.5;",
                           u"001" u"5::House;", u"000" u"5::House;", u"s 12::3;"};
  for (const char16_t* record : bad) {
    CJournalEntry entry;
    // The entry is filled first, so the checks below prove that a failed parse clears it rather
    // than leaving the old record.
    ASSERT_TRUE(entry.parseJournalRecord(u"sv 12::3.500000;"));
    EXPECT_FALSE(entry.parseJournalRecord(record)) << fintrel::utf16ToUtf8(record);
    EXPECT_EQ(entry.opCode, -1) << fintrel::utf16ToUtf8(record);
    EXPECT_TRUE(entry.payload.empty()) << fintrel::utf16ToUtf8(record);
    EXPECT_TRUE(entry.args.empty()) << fintrel::utf16ToUtf8(record);
  }
}

TEST(CJournalEntryTest, ReusedEntryHoldsOnlyTheLatestRecord) {
  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"ea 1::Cash::a::b::c::2::EUR;"));
  CJournalEntry copy = entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"bc USD;"));
  EXPECT_EQ(entry.opCode, 1503);
  // Seven earlier fields are replaced by one; args are not appended to.
  EXPECT_EQ(entry.args, (Args{u"USD"}));
  // A copy is a value of its own.
  EXPECT_EQ(copy.opCode, 1302);
  EXPECT_EQ(copy.args.size(), 7u);
}

}  // namespace
