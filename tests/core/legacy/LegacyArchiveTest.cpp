// Reading legacy archive projects: primitive values and both text forms, each record, the
// differences between the four versions, and damaged or hostile files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyArchiveWriter.h"
#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/services/CTextScrambler.h"
#include "core/services/LegacyArchive.h"
#include "core/legacy/LegacyProjectArchive.h"

namespace {

using fintrel::LegacyArchive;
using fintrel::LegacyArchiveError;
using fintrel::LegacyProject;
using fintrel::LegacyReadStatus;
using fintrel::test::LegacyArchiveWriter;
using fintrel::test::LegacyFile;
using TextForm = LegacyArchiveWriter::TextForm;
using LengthForm = LegacyArchiveWriter::LengthForm;

// Appending one char at a time keeps zero bytes, where a string built from a character literal
// would end at the first one. Values up to 0xFF fit, one byte each.
std::string hexBytes(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The zone and the code page are set before each test body runs. The expected CTime values are
// local times, and 8-bit texts are decoded through code page 1252, so without these members the
// results would depend on the machine.
class LegacyArchiveTest : public ::testing::Test {
 protected:
  fintrel::test::PinnedTimeZone zone{"Europe/Berlin"};
  fintrel::test::ScopedEnvironmentVariable codePage{"FINTREL_ANSI_CODEPAGE", std::string("1252")};

  static LegacyReadStatus read(const std::string& bytes, LegacyProject& project, std::string* error = nullptr) {
    return fintrel::readLegacyProjectArchive(bytes, project, error);
  }
};

TEST_F(LegacyArchiveTest, BothTextFormsAndEveryLengthFormReadTheSameText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string expected;
  };
  // A length below 0xFF is one byte. 0xFF announces a word, a word of 0xFFFF a dword, and a dword
  // of 0xFFFFFFFF a qword, all little-endian. The bytes FF FE FF mark UTF-16, after which the
  // length starts afresh and counts units, not bytes: 03 is followed by six bytes. In the code
  // page case 0x80 becomes the euro sign, and 0x81, which has no character there, keeps its value.
  // An unpaired surrogate is kept as it is.
  const std::vector<Case> cases = {
      {"8-bit", hexBytes({0x03, 0x55, 0x53, 0x44}), u"USD"},
      {"UTF-16", hexBytes({0xFF, 0xFE, 0xFF, 0x03, 0x55, 0x00, 0x53, 0x00, 0x44, 0x00}), u"USD"},
      {"8-bit, word length", hexBytes({0xFF, 0x03, 0x00, 0x55, 0x53, 0x44}), u"USD"},
      {"8-bit, dword length", hexBytes({0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0, 0x55, 0x53, 0x44}), u"USD"},
      {"8-bit, qword length",
       hexBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x55, 0x53, 0x44}), u"USD"},
      {"UTF-16, word length", hexBytes({0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00, 0x55, 0x00, 0x53, 0x00, 0x44, 0x00}),
       u"USD"},
      {"code page 1252", hexBytes({0x03, 0x80, 0xE9, 0x81}), u"\u20AC\u00E9\u0081"},
      {"UTF-16 unit by unit", hexBytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xD8}), u"\xD83D\xD800"},
      {"empty", hexBytes({0x00}), u""},
  };
  for (const Case& c : cases) {
    LegacyArchive archive(c.bytes);
    EXPECT_EQ(archive.readText(), c.expected) << c.what;
    // Nothing may be left over: a reader that took too few bytes for the prefix or the text would
    // misread the field that follows in a real file.
    EXPECT_EQ(archive.remaining(), 0u) << c.what;
  }
}

TEST_F(LegacyArchiveTest, LongTextsRoundTripInBothForms) {
  // These lengths sit at the edges of the prefix forms: 254 is the last that fits in one byte and
  // 255 the first that needs a word. As words in the narrow form, 65534 would give FF FE FF, the
  // same bytes as the UTF-16 marker, and 65535 would give FF FF FF, which announces a dword.
  for (std::size_t length : {std::size_t{254}, std::size_t{255}, std::size_t{65534}, std::size_t{65535},
                             std::size_t{70000}}) {
    std::u16string text(length, u'a');
    text.back() = u'z';
    for (TextForm form : {TextForm::Narrow, TextForm::Wide}) {
      LegacyArchiveWriter writer;
      // The number behind the text shows that the reader stopped at the right byte; a wrong length
      // would turn 77 into something else.
      writer.text(text, form).int32(77);
      LegacyArchive archive(writer.bytes);
      EXPECT_EQ(archive.readText(), text) << length;
      EXPECT_EQ(archive.readInt(), 77) << length;
    }
  }
  // Short texts in the wider length forms, as other writers may have stored them.
  for (LengthForm lengthForm : {LengthForm::Word, LengthForm::Dword, LengthForm::Qword}) {
    for (TextForm form : {TextForm::Narrow, TextForm::Wide}) {
      LegacyArchiveWriter writer;
      writer.text(u"Bank", form, lengthForm);
      EXPECT_EQ(LegacyArchive(writer.bytes).readText(), u"Bank");
    }
  }
  // A second 0xFFFE after the marker is a length, not a marker.
  LegacyArchiveWriter writer;
  writer.text(std::u16string(0xFFFE, u'w'), TextForm::Wide);
  // The first three bytes are the marker, the next FF announces a word, and FE FF is that word,
  // 0xFFFE = 65534. A reader that looked for the marker again here would lose the length.
  ASSERT_EQ(writer.bytes.substr(0, 6), hexBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}));
  EXPECT_EQ(LegacyArchive(writer.bytes).readText().size(), 0xFFFEu);
}

TEST_F(LegacyArchiveTest, LengthsAndCountsAreCheckedBeforeAnythingIsAllocated) {
  struct Case {
    const char* what;
    std::string bytes;
    LegacyArchiveError::Kind kind;
  };
  // The kind tells two failures apart. A length that is allowed but larger than the rest of the
  // file is EndOfFile, even 4,294,967,294 with one byte behind it. A length of 2^31, one above the
  // limit, is Generic although the file ends there too. A prefix that breaks off inside its word
  // also counts as EndOfFile.
  const std::vector<Case> cases = {
      {"text shorter than its length", hexBytes({0x05, 0x55, 0x53}), LegacyArchiveError::Kind::EndOfFile},
      {"UTF-16 text shorter than its length", hexBytes({0xFF, 0xFE, 0xFF, 0x02, 0x55, 0x00, 0x53}),
       LegacyArchiveError::Kind::EndOfFile},
      {"dword length of 4 GB - 2", hexBytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x41}),
       LegacyArchiveError::Kind::EndOfFile},
      {"qword length above 2^31 - 1",
       hexBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0}),
       LegacyArchiveError::Kind::Generic},
      {"prefix cut off", hexBytes({0xFF, 0xFE}), LegacyArchiveError::Kind::EndOfFile},
  };
  for (const Case& c : cases) {
    LegacyArchive archive(c.bytes);
    try {
      archive.readText();
      ADD_FAILURE() << c.what;
    } catch (const LegacyArchiveError& e) {
      EXPECT_EQ(e.kind, c.kind) << c.what;
    }
  }

  LegacyArchiveWriter writer;
  writer.int32(-5).int32(3).raw(std::string(8, 'x')).int32(0x7FFFFFFF).raw(std::string(100, 'x'));
  LegacyArchive archive(writer.bytes);
  EXPECT_EQ(archive.readCount(4), 0);  // a negative count holds no records
  // The argument is the least size of one record, and the count is held against the bytes left: 3
  // * 2 = 6 of 112.
  EXPECT_EQ(archive.readCount(2), 3);  // three records of at least 2 bytes fit in 8 + 4 + 100
  // Steps over the eight filler bytes to the next count, 0x7FFFFFFF. With only 100 bytes behind
  // it, even records of one byte can't fit, so the read throws.
  archive.skip(8);
  EXPECT_THROW(archive.readCount(1), LegacyArchiveError);

}

// With a least size of 0 the remaining bytes set no bound, since any number of empty records would
// fit. A fixed limit takes over: the limit itself is accepted and one more is refused.
TEST_F(LegacyArchiveTest, RecordsWithoutBytesAreCapped) {
  LegacyArchiveWriter writer;
  writer.int32(LegacyArchive::kMaxRecordsWithoutBytes).int32(LegacyArchive::kMaxRecordsWithoutBytes + 1);
  LegacyArchive archive(writer.bytes);
  EXPECT_EQ(archive.readCount(0), LegacyArchive::kMaxRecordsWithoutBytes);
  EXPECT_THROW(archive.readCount(0), LegacyArchiveError);
}

// Builds the project that the version, truncation and damage tests share. Many values are chosen
// to show a rule on reading, so a change here must be matched in the expectations of
// EveryVersionReadsItsRecords.
LegacyFile sampleFile(int version) {
  using namespace fintrel::test;
  LegacyFile f;
  f.version = version;
  f.verifier = u"0123456789abcdef0123456789abcdef";
  f.hint = u"pet";
  f.name = u"Household";
  f.startTotal = 12.5;
  f.baseCode = u"EUR";
  // The second and third currencies share the id 48, so reading must keep two of the three and
  // leave "Euro" in place.
  f.currencies = {{u"USD", u"US Dollar", u"$", 144}, {u"EUR", u"Euro", u"E", 48}, {u"XXX", u"Same id", u"x", 48}};
  LegacyCategory food{5, u"Food", 1, 2, std::vector<double>(12, 100.0), {}, false};
  // Stored with type 0 under a parent of type 1; the reader has to replace it with the parent's
  // type.
  food.children.push_back(LegacyCategory{6, u"Bakery", 0, 1, {40.0}, {}, true});
  f.categories = {LegacyCategory{1, u"Salary", 0, 0, {}, {}, true}, food};
  f.accounts = {LegacyAccount{3, u"Giro", u"EUR", 250.0, 3, u"daily", u"Bank A", u"DE12", 99.0, false}};
  LegacyMonth feb = fullLegacyMonth(2024, 2);
  feb.name = u"Feb";
  feb.days[0].note = u"note one";
  // 1 February 2024 is a Thursday, which counts as 5 here. The 6 is wrong on purpose, so a day
  // that keeps its stored weekday can be told from a month that works out its own.
  feb.days[0].weekday = 6;
  LegacyTransaction t;
  t.id = 41;
  t.name = u"Bread";
  t.amount = 3.25;
  t.accountId = 3;
  t.categoryId = 6;
  t.hour = 8;
  t.minute = 15;
  t.second = 30;
  t.description = u"fresh";
  t.parentId = 40;
  t.rate = 1.5f;
  t.linkId = 9;
  feb.days[0].transactions.push_back(t);
  f.months = {fullLegacyMonth(2024, 1), feb};
  // Months count from 1 in an overrun, so 2 is February.
  f.overruns = {LegacyOverrun{u"Bread", 1, 2024, 2, 1, 8, 15, 0, 3.25, 3, 6, 2.0, 3.25}};
  // Months count from 0 in a report: 0 to 11 spans January to December, unlike the overrun above.
  f.reports = {LegacyReport{7, u"Mine", 5, 7, 1, false, true, 2024, 0, 1, 2024, 11, 31, {3}, {5, 6}}};
  // Used by versions 0 and 1, whose files hold only the number of reports and no record for them.
  f.contentlessReports = 2;
  return f;
}

TEST_F(LegacyArchiveTest, EveryVersionReadsItsRecords) {
  for (int version = 0; version <= 3; ++version) {
    // Both text forms must give the same project, so the expectations below don't depend on the
    // form.
    for (TextForm form : {TextForm::Narrow, TextForm::Wide}) {
      SCOPED_TRACE(version);
      LegacyFile f = sampleFile(version);
      f.form = form;
      LegacyProject p;
      std::string error;
      ASSERT_EQ(read(fintrel::test::writeLegacyFile(f), p, &error), LegacyReadStatus::Ok) << error;
      EXPECT_EQ(p.version, version);

      // Header: the verifier is the key of the scrambled texts; currencies keep the first of an id.
      EXPECT_EQ(p.header.passwordDigest, f.verifier);
      EXPECT_EQ(p.header.passwordHint, u"pet");
      EXPECT_EQ(p.header.planName, u"Household");
      EXPECT_EQ(p.header.legacyBaseCode, u"EUR");
      EXPECT_EQ(p.header.startTotal, 12.5);
      EXPECT_EQ(p.header.startDate, CTime(2024, 1, 1, 0, 0, 0));
      // The finish date is moved to the last second of its day, so that the whole day belongs to
      // the project. Berlin changes to summer time on this very day, and the expected value is
      // local time after the change.
      EXPECT_EQ(p.header.finishDate, CTime(2024, 3, 31, 23, 59, 59));
      ASSERT_EQ(p.header.currencies.size(), 2u);
      EXPECT_EQ(p.header.currencies.back().codeStr, u"EUR");
      EXPECT_EQ(p.header.currencies.back().symbol, u"E");

      // Categories: the sub-category takes its parent's type and points at it.
      ASSERT_EQ(p.categories.size(), 2u);
      const CCategory& food = p.categories.back();
      EXPECT_EQ(food.name, u"Food");
      EXPECT_FALSE(food.legacyFlag);
      EXPECT_EQ(food.budgetKind, 2);
      EXPECT_EQ(food.budgetValues.size(), 12u);
      ASSERT_EQ(food.children.size(), 1u);
      EXPECT_EQ(food.children.front().name, u"Bakery");
      EXPECT_EQ(food.children.front().type, 1);
      // food refers to the element inside the project, so this also fails if the child points at a
      // temporary copy of its parent.
      EXPECT_EQ(food.children.front().parent, &food);
      EXPECT_EQ(food.children.front().budgetValues, std::vector<double>{40.0});

      ASSERT_EQ(p.accounts.size(), 1u);
      const CAccount& giro = p.accounts.front();
      EXPECT_EQ(giro.name, u"Giro");
      EXPECT_EQ(giro.description, u"daily");
      EXPECT_EQ(giro.bankName, u"Bank A");
      EXPECT_EQ(giro.number, u"DE12");
      EXPECT_EQ(giro.currencyCode, u"EUR");
      EXPECT_EQ(giro.startAmount, 250.0);
      EXPECT_EQ(giro.balance, 99.0);
      EXPECT_FALSE(giro.isIncluded);
      EXPECT_EQ(giro.type, 3);

      // Months: the stored weekday is worked out again (1 February 2024 is a Thursday).
      ASSERT_EQ(p.months.size(), 2u);
      const CMonth& feb = p.months.back();
      EXPECT_EQ(feb.name, u"Feb");
      // Weekdays count from Sunday as 1: Thursday is 5, and 1 January 2024, a Monday, is 2.
      EXPECT_EQ(feb.firstDayWeekday, 5);
      EXPECT_EQ(p.months.front().firstDayWeekday, 2);
      EXPECT_EQ(feb.dayCount, 29);
      ASSERT_EQ(feb.days.size(), 29u);
      const CDay& first = feb.days.front();
      EXPECT_EQ(first.date.year, 2024);
      EXPECT_EQ(first.date.month, 2);
      EXPECT_EQ(first.date.day, 1);
      // Unlike the month's first weekday, the day's own value is taken over as stored, even though
      // it doesn't match the date.
      EXPECT_EQ(first.weekday, 6);
      EXPECT_EQ(first.note, u"note one");
      ASSERT_EQ(first.transactions.size(), 1u);
      const CTransaction& t = first.transactions.front();
      EXPECT_EQ(t.id, 41);
      // The stored category id arrives in linkKey; the sample gives the transaction category 6,
      // Bakery.
      EXPECT_EQ(t.linkKey, 6);
      EXPECT_EQ(t.name, u"Bread");
      EXPECT_EQ(t.description, u"fresh");
      EXPECT_EQ(t.amount, 3.25);
      EXPECT_EQ(t.startHour, 8);
      EXPECT_EQ(t.startMinute, 15);
      EXPECT_EQ(t.startSecond, 30);
      EXPECT_EQ(t.parentId, 40);
      EXPECT_EQ(t.accountId, 3);
      EXPECT_EQ(t.targetAccountId, -1);
      EXPECT_EQ(t.rate, 1.5f);
      // Reading fills in only the ids. The pointers stay null although account 3 and category 6
      // are in the project, so code that uses a freshly read project must not follow them.
      EXPECT_EQ(t.account, nullptr);
      EXPECT_EQ(t.category, nullptr);
      // Version 0 records end before the link id.
      EXPECT_EQ(t.linkId, version == 0 ? -1 : 9);

      // Budget overruns only in 3.3; report records with content from 3.2 on, months from 0.
      EXPECT_EQ(p.overruns.size(), version == 3 ? 1u : 0u);
      if (version == 3) {
        const fintrel::LegacyBudgetOverrun& o = p.overruns.front();
        EXPECT_EQ(o.transactionName, u"Bread");
        EXPECT_EQ(o.date, CTime(2024, 2, 1, 0, 0, 0));
        EXPECT_EQ(o.moment, CTime(2024, 2, 1, 8, 15, 0));
        EXPECT_EQ(o.categoryLimit, 2.0);
        EXPECT_EQ(o.categoryAmount, 3.25);
      }
      if (version >= 2) {
        ASSERT_EQ(p.reports.size(), 1u);
        const CReportInfo& r = p.reports.front();
        EXPECT_EQ(r.id, 7);
        EXPECT_EQ(r.name, u"Mine");
        EXPECT_EQ(r.reportType, 5);
        EXPECT_EQ(r.rangeType, 7);
        EXPECT_FALSE(r.isAllAccounts);
        // Stored as month 0 and day 1, read as 1 January; the finish, month 11 and day 31, becomes
        // the last second of December.
        EXPECT_EQ(r.start, CTime(2024, 1, 1, 0, 0, 0));
        EXPECT_EQ(r.finish, CTime(2024, 12, 31, 23, 59, 59));
        EXPECT_EQ(r.accountsId, std::vector<int32_t>{3});
        EXPECT_EQ(r.categoriesId, (std::vector<int32_t>{5, 6}));
      } else {
        // The count alone: both records come out as new definitions.
        ASSERT_EQ(p.reports.size(), 2u);
        EXPECT_EQ(p.reports.front().name, u"Untitled");
        EXPECT_EQ(p.reports.front().reportOwner, 1);
      }
      EXPECT_FALSE(p.hasEmbeddedRateTable());
    }
  }
}

// An empty verifier means that there is no key, so names pass through unchanged in both
// directions. The check at the end stores a text scrambled with the key "k" and reads it without
// one, which gives back the scrambled text.
TEST_F(LegacyArchiveTest, WithoutVerifierScrambledTextsAreReadAsStored) {
  LegacyFile f = sampleFile(2);
  f.verifier.clear();
  LegacyProject p;
  ASSERT_EQ(read(fintrel::test::writeLegacyFile(f), p), LegacyReadStatus::Ok);
  EXPECT_EQ(p.header.planName, u"Household");
  EXPECT_EQ(p.accounts.front().name, u"Giro");

  // The same bytes read with a key are not the plain texts.
  LegacyArchiveWriter w;
  w.text(CTextScrambler::scrambleText(u"Giro", u"k"));
  EXPECT_NE(LegacyArchive(w.bytes).readText(), u"Giro");
}

TEST_F(LegacyArchiveTest, RateTableSizeAbove22MeansTheRestIsTheZip) {
  // The sizes lie on both sides of the limit: 22 still means no table, 23 is the first that counts
  // as one.
  for (uint64_t size : {uint64_t{0}, uint64_t{22}, uint64_t{23}}) {
    LegacyFile f = sampleFile(1);
    f.rateTableSize = size;
    f.zip = "PK-zip-bytes";
    const std::string bytes = fintrel::test::writeLegacyFile(f);
    LegacyProject p;
    ASSERT_EQ(read(bytes, p), LegacyReadStatus::Ok);
    EXPECT_EQ(p.rateTableSize, size);
    EXPECT_EQ(p.hasEmbeddedRateTable(), size == 23);
    if (size == 23) {
      // The tail has 12 bytes although the size field says 23. The file is still read, so the
      // field decides whether there is a table but isn't held against the bytes that follow.
      EXPECT_EQ(bytes.substr(p.zipOffset, p.zipSize), "PK-zip-bytes");
    } else {
      EXPECT_EQ(p.zipSize, 0u);
    }
  }
}

TEST_F(LegacyArchiveTest, OtherTagsReadNothingBeyondTheTag) {
  // The tags cover a later minor version, lower case, an older major version, another spelling and
  // a missing minor digit. The match is exact, with no nearest version chosen.
  for (const char16_t* tag : {u"[KFF-3.4]", u"[kff-3.0]", u"[KFF-2.9]", u"[KF04]", u"[KFF-3.]"}) {
    LegacyFile f = sampleFile(3);
    // The cut below keeps one length byte and one byte for each character of the tag, 10 bytes for
    // "[KFF-3.4]". The three FF bytes put behind it begin a length that never comes, so reading on
    // would give Damaged instead of UnknownTag.
    f.tag = tag;
    // Whatever follows the tag, however broken, is not read.
    std::string bytes = fintrel::test::writeLegacyFile(f).substr(0, f.tag.size() + 1) + "\xFF\xFF\xFF";
    LegacyProject p;
    EXPECT_EQ(read(bytes, p), LegacyReadStatus::UnknownTag) << fintrel::utf16ToUtf8(tag);
  }
  EXPECT_EQ(fintrel::legacyArchiveVersion(u"[KFF-3.2]"), 2);
}

TEST_F(LegacyArchiveTest, EveryTruncationIsRefusedCleanly) {
  LegacyFile f = sampleFile(3);
  // The file is read once for each of its bytes, so one month of two days keeps the work small.
  // The transaction copied into the second day lets cuts fall inside a transaction record as well.
  f.months.resize(1);
  f.months[0].days.resize(2);
  f.months[0].days[1].transactions.push_back(sampleFile(3).months[1].days[0].transactions[0]);
  const std::string bytes = fintrel::test::writeLegacyFile(f);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    LegacyProject p;
    std::string error;
    const LegacyReadStatus status = read(bytes.substr(0, cut), p, &error);
    EXPECT_NE(status, LegacyReadStatus::Ok) << cut;
    // A cut inside the tag may end in another refusal than Damaged, so a message is required only
    // for that status.
    if (status == LegacyReadStatus::Damaged) {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST_F(LegacyArchiveTest, InvalidDatesAndKeysMarkTheFileDamaged) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; they change
    // only the file passed to them.
    void (*change)(LegacyFile&);
  };
  // Each case breaks one value in an otherwise readable file. The month limits follow the record:
  // 12 is too large for a report, which counts from 0, and 0 too small for an overrun, which
  // counts from 1.
  const std::vector<Case> cases = {
      {"project start before 1970", [](LegacyFile& f) { f.startYear = 1969; }},
      {"project month 13", [](LegacyFile& f) { f.finishMonth = 13; }},
      {"project day 0", [](LegacyFile& f) { f.startDay = 0; }},
      {"report month 12 (months from 0)", [](LegacyFile& f) { f.reports[0].startMonth = 12; }},
      {"report month -1", [](LegacyFile& f) { f.reports[0].finishMonth = -1; }},
      {"report day 32", [](LegacyFile& f) { f.reports[0].finishDay = 32; }},
      {"overrun month 0", [](LegacyFile& f) { f.overruns[0].month = 0; }},
      {"overrun hour 24", [](LegacyFile& f) { f.overruns[0].hour = 24; }},
      // A short key cannot unscramble a text that reaches key positions past its end.
      {"text longer than its key reaches",
       [](LegacyFile& f) {
         f.verifier = u"abc";
         // The name goes into the file unscrambled, but the reader still applies the key "abc" to
         // it. Forty characters reach positions that a key of three doesn't have, and that must
         // end as damage rather than a read past the key.
         f.scramble = false;
         f.accounts[0].name = std::u16string(40, u'n');
       }},
      {"a billion categories", [](LegacyFile& f) { f.categories.clear(); }},
  };
  for (const Case& c : cases) {
    LegacyFile f = sampleFile(3);
    c.change(f);
    std::string bytes = fintrel::test::writeLegacyFile(f);
    if (std::string(c.what) == "a billion categories") {
      // The category count is the int after the header; overwrite it in place.
      LegacyProject header;
      // A second reader walks the tag, one int and the header in file order, which leaves its
      // position on the category count. The four bytes are 0x3B9ACA00, little-endian for
      // 1,000,000,000. Replacing four bytes with four keeps everything behind them in place.
      LegacyArchive archive(bytes);
      archive.readText();
      archive.readInt();
      header.header.loadArchive(archive, 3, 3);
      bytes.replace(archive.position(), 4, hexBytes({0x00, 0xCA, 0x9A, 0x3B}));
    }
    LegacyProject p;
    std::string error;
    EXPECT_EQ(read(bytes, p, &error), LegacyReadStatus::Damaged) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A day past the end of its month rolls over, as the time conversion does.
  LegacyFile f = sampleFile(3);
  // Day 31 passes the range check, which looks at the day alone, so 31 April becomes 1 May. The
  // end-of-day time is kept.
  f.finishDay = 31;
  f.finishMonth = 4;
  LegacyProject p;
  ASSERT_EQ(read(fintrel::test::writeLegacyFile(f), p), LegacyReadStatus::Ok);
  EXPECT_EQ(p.header.finishDate, CTime(2024, 5, 1, 23, 59, 59));
}

TEST_F(LegacyArchiveTest, LoadersReadNothingForFormatsTheyDoNotKnow) {
  // Bytes of 0x01 can be read as numbers and short texts, so a loader that ignored the version
  // would move the position instead of failing on bad data.
  const std::string bytes(64, '\x01');
  struct Case {
    const char* what;
    void (*load)(LegacyArchive&, int major, int minor);
  };
  const std::vector<Case> cases = {
      {"project", [](LegacyArchive& a, int major, int minor) { CProject().loadArchive(a, major, minor); }},
      {"category", [](LegacyArchive& a, int major, int minor) { CCategory().loadArchive(a, major, minor, u""); }},
      {"account", [](LegacyArchive& a, int major, int minor) { CAccount().loadArchive(a, major, minor, u""); }},
      {"month", [](LegacyArchive& a, int major, int minor) { CMonth().loadArchive(a, major, minor, u""); }},
      {"day", [](LegacyArchive& a, int major, int minor) { CDay().loadArchive(a, major, minor, u""); }},
      {"transaction",
       [](LegacyArchive& a, int major, int minor) { CTransaction().loadArchive(a, major, minor, u""); }},
      {"report",
       [](LegacyArchive& a, int major, int minor) { CReportInfo().loadArchive(a, major, minor, u"", nullptr); }},
  };
  for (const Case& c : cases) {
    // An older and a newer major version, then a minor version above and one below the known
    // range. Minor 4 is left out because the report loader reads it, as the last test shows.
    for (auto [major, minor] : {std::pair{2, 3}, std::pair{4, 0}, std::pair{3, 5}, std::pair{3, -1}}) {
      LegacyArchive archive(bytes);
      c.load(archive, major, minor);
      EXPECT_EQ(archive.position(), 0u) << c.what << " " << major << "." << minor;
    }
  }
  // Reports hold no bytes in versions 0 and 1; a month with an unconvertible date gets weekday 0.
  LegacyArchive archive(bytes);
  CReportInfo report;
  report.loadArchive(archive, 3, 1, u"", nullptr);
  EXPECT_EQ(archive.position(), 0u);
  LegacyArchiveWriter w;
  // Month 13 can't be turned into a date. The loader keeps the number as stored and sets the
  // weekday to 0, without throwing.
  w.int32(13).int32(3).int32(30).int32(2024).text(u"");
  CMonth month;
  LegacyArchive monthArchive(w.bytes);
  month.loadArchive(monthArchive, 3, 0, u"");
  EXPECT_EQ(month.firstDayWeekday, 0);
  EXPECT_EQ(month.month, 13);
}

// The project reader refuses the tag of version 3.4, so this record layout is reached only by
// calling the loader directly.
TEST_F(LegacyArchiveTest, ReportRecordOfMinor4CarriesTheTransactionsFlag) {
  LegacyArchiveWriter w;
  // The three flags stand in file order: all accounts, all categories, then the transactions flag
  // that minor 4 adds. If the loader skipped the third, the dates behind it would shift by its
  // bytes.
  w.int32(4).text(u"R").int32(1).int32(2).int32(1).boolean(true).boolean(false).boolean(true);
  // Month 1 is February when counted from 0, and the 29th exists in 2024. After the two dates come
  // an empty account list and a category list with the single id -1, which is kept like any other
  // id.
  w.int32(2024).int32(1).int32(29).int32(2024).int32(1).int32(29).int32(0).int32(1).int32(-1);
  LegacyArchive archive(w.bytes);
  CReportInfo report;
  report.loadArchive(archive, 3, 4, u"", nullptr);
  EXPECT_TRUE(report.isTransactions);
  EXPECT_FALSE(report.isAllCategories);
  EXPECT_EQ(report.start, CTime(2024, 2, 29, 0, 0, 0));
  EXPECT_EQ(report.categoriesId, std::vector<int32_t>{-1});
  EXPECT_EQ(archive.remaining(), 0u);
}

}  // namespace
