// Reading a pasted clipboard text: what is taken from each entry, and which entries and texts
// are left out because they are not what our own copy writes.
#include <gtest/gtest.h>

#include <json/value.h>
#include <json/writer.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "FakeClipboard.h"
#include "core/calendar/TransactionClipboard.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/services/CTextScrambler.h"
#include "core/services/ScramblerKeys.h"

namespace fintrel {
namespace {

// The accounts 1 and 2 and the category tree 5 > 6 are what the reader may resolve ids against, so
// a test can use ids such as 42 or 99 as unknown ones. Both are std::list, whose elements never
// move: the results are compared with element addresses, and a later emplace_back leaves those
// valid.
class ClipboardTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id : {1, 2}) {
      CAccount& a = accounts.emplace_back();
      a.id = id;
    }
    CCategory& food = categories.emplace_back();
    food.id = 5;
    CCategory& bread = food.children.emplace_back();
    bread.id = 6;
    // The back pointer stays good because a list keeps its elements in place; in a vector, a
    // second top-level category could move food and leave it dangling.
    bread.parent = &food;
  }

  // A valid entry as our copy writes it.
  static Json::Value entry() {
    // Tests damage one member of this document at a time, so everything set here has to be
    // acceptable to the reader: the type lies in its range and both account ids exist in the
    // fixture.
    CTransaction t;
    t.id = 7;
    t.name = u"Café=Bar";
    t.accountId = 1;
    t.targetAccountId = 2;
    t.type = 2;
    t.setAmount(12.5);
    t.setStartTime(14, 35, 27);
    t.rate = 1.5f;
    t.isChecked = true;
    t.parentId = 3;
    return t.toJson();
  }

  // The scrambled clipboard text of a JSON document.
  static std::u16string scrambled(const Json::Value& root) {
    Json::StyledWriter writer;
    return CTextScrambler::scrambleText(fromAnsiText(writer.write(root)), clipboardScramblerKey());
  }

  // The count is passed separately from the entries so that a test can let the two disagree, for
  // example two entries with a count of 1000.
  static std::u16string textOf(const std::vector<Json::Value>& entries, int count) {
    Json::Value root(Json::objectValue);
    root["count"] = count;
    root["transactions"] = Json::Value(Json::arrayValue);
    for (const Json::Value& e : entries) root["transactions"].append(e);
    return scrambled(root);
  }

  std::vector<CTransaction> read(const std::u16string& text) {
    return transactionsFromClipboardText(text, accounts, categories);
  }

  std::list<CAccount> accounts;
  std::list<CCategory> categories;
};

TEST_F(ClipboardTextTest, OurCopyReadsBackWithEveryFieldThatPasteTakes) {
  CDay day;
  CTransaction& t = day.transactions.emplace_back();
  t.id = 7;
  t.name = u"Café=Bar";
  t.description = u"Über\r\nline";
  t.accountId = 1;
  t.targetAccountId = 2;
  t.type = 2;
  // The amount goes in negative and is expected back as 12.5, so the sign does not survive the way
  // through setAmount, copy and paste.
  t.setAmount(-12.5);
  t.setStartTime(14, 35, 27);
  t.rate = 1.5f;
  t.isChecked = true;
  t.parentId = 3;
  t.category = &categories.front().children.front();

  const std::vector<CTransaction> pasted = read(day.clipboardText());
  ASSERT_EQ(pasted.size(), 1u);
  const CTransaction& p = pasted.front();
  // The source had id 7. A pasted entry comes back with 0, so it does not carry the identity of
  // the transaction it was copied from.
  EXPECT_EQ(p.id, 0);
  EXPECT_EQ(utf16ToUtf8(p.name.str()), "Café=Bar");
  EXPECT_EQ(utf16ToUtf8(p.description.str()), "Über\r\nline");
  // Accounts and categories are compared by address: the reader has to return pointers into the
  // lists it was given, not copies. The lists must therefore outlive the pasted transactions.
  EXPECT_EQ(p.account, &accounts.front());
  EXPECT_EQ(p.targetAccountId, 2);
  EXPECT_EQ(p.type, 2);
  EXPECT_DOUBLE_EQ(p.amount, 12.5);
  EXPECT_EQ(p.startHour, 14);
  EXPECT_EQ(p.startMinute, 35);
  EXPECT_EQ(p.startSecond, 27);
  EXPECT_FLOAT_EQ(p.rate, 1.5f);
  EXPECT_TRUE(p.isChecked);
  EXPECT_EQ(p.parentId, 3);
  EXPECT_EQ(p.category, &categories.front().children.front());

  // One transaction on its own carries "count" 1.
  EXPECT_EQ(read(transactionClipboardText(t)).size(), 1u);
  // An empty day still produces a text, but one that reads back as no transactions.
  EXPECT_TRUE(read(CDay().clipboardText()).empty());
}

TEST_F(ClipboardTextTest, TextsThatAreNotOursGiveNothing) {
  // These three documents are properly scrambled and differ from a good one in a single point: no
  // count, a count that is the string "1", and an object where the array belongs.
  Json::Value noCount(Json::objectValue);
  noCount["transactions"].append(entry());
  Json::Value textCount(Json::objectValue);
  textCount["count"] = "1";
  textCount["transactions"].append(entry());
  Json::Value notArray(Json::objectValue);
  notArray["count"] = 1;
  notArray["transactions"] = entry();
  // The list also holds readable JSON that was never scrambled, counts of -1 and 0 over a good
  // entry, and three unpaired surrogates, which are not valid UTF-16. Each has to give an empty
  // result and must not throw.
  const std::vector<std::u16string> texts = {
      u"", u"hello", u"{\"count\":1,\"transactions\":[]}", scrambled(Json::Value(Json::arrayValue)),
      scrambled(noCount), scrambled(textCount), scrambled(notArray), textOf({entry()}, -1), textOf({entry()}, 0),
      std::u16string(3, u'\xD800'),
  };
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(read(texts[i]).empty()) << "text " << i;
}

TEST_F(ClipboardTextTest, EntriesOfTheWrongShapeAreSkippedAndTheRestKept) {
  struct Case {
    const char* what;
    std::function<void(Json::Value&)> change;
    bool kept;
  };
  // Type, origin account and amount are required: a missing one drops the entry. A name may be
  // absent, but a present one of the wrong type drops it. Unknown target accounts and categories
  // are tolerated. The numeric limits follow the field: 1e300 exceeds a float's maximum of about
  // 3.4e38 and fails as a rate, while 1e308 still fits a double and passes as an amount.
  const std::vector<Case> cases = {
      {"as written", [](Json::Value&) {}, true},
      {"not an object", [](Json::Value& e) { e = Json::Value(5); }, false},
      {"type 3", [](Json::Value& e) { e["type"] = 3; }, false},
      {"type -1", [](Json::Value& e) { e["type"] = -1; }, false},
      {"type as text", [](Json::Value& e) { e["type"] = "1"; }, false},
      {"no type", [](Json::Value& e) { e.removeMember("type"); }, false},
      {"unknown origin account", [](Json::Value& e) { e["accountId"] = 99; }, false},
      {"no origin account", [](Json::Value& e) { e.removeMember("accountId"); }, false},
      {"origin account beyond 32 bits", [](Json::Value& e) { e["accountId"] = Json::Int64(1) << 40; }, false},
      {"amount as text", [](Json::Value& e) { e["amount"] = "12"; }, false},
      {"no amount", [](Json::Value& e) { e.removeMember("amount"); }, false},
      {"huge amount", [](Json::Value& e) { e["amount"] = 1e308; }, true},
      {"rate beyond a float", [](Json::Value& e) { e["rate"] = 1e300; }, false},
      {"name as number", [](Json::Value& e) { e["name"] = 4; }, false},
      {"no name", [](Json::Value& e) { e.removeMember("name"); }, true},
      {"checked as text", [](Json::Value& e) { e["checked"] = "yes"; }, false},
      {"hour as fraction", [](Json::Value& e) { e["timeH"] = 1.5; }, false},
      {"unknown target account", [](Json::Value& e) { e["targetAccountId"] = 42; }, true},
      {"unknown category", [](Json::Value& e) { e["categoryId"] = 42; }, true},
  };
  for (const Case& c : cases) {
    Json::Value changed = entry();
    c.change(changed);
    // The changed entry sits between two good ones. A reader that gave up at the first bad entry
    // would return 1, not the expected 2.
    const std::vector<CTransaction> pasted = read(textOf({entry(), changed, entry()}, 3));
    EXPECT_EQ(pasted.size(), c.kept ? 3u : 2u) << c.what;
  }
}

TEST_F(ClipboardTextTest, CountNeverReadsPastTheArrayAndTimesAreClamped) {
  // The smaller of count and array length wins: 1000 over two entries gives 2, and 1 over two
  // entries gives 1.
  EXPECT_EQ(read(textOf({entry(), entry()}, 1000)).size(), 2u);
  EXPECT_EQ(read(textOf({entry(), entry()}, 1)).size(), 1u);

  // Out-of-range times are moved to the nearest bound and do not drop the entry: hour 99 becomes
  // 23, minute -4 becomes 0 and second 75 becomes 59. The unknown target 42 becomes a null pointer
  // with id -1, so no dead id is kept. Category 6 is a child of 5, so the lookup has to descend
  // into sub-categories.
  Json::Value late = entry();
  late["timeH"] = 99;
  late["timeM"] = -4;
  late["timeS"] = 75;
  late["targetAccountId"] = 42;
  late["categoryId"] = 6;
  const std::vector<CTransaction> pasted = read(textOf({late}, 1));
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted[0].startHour, 23);
  EXPECT_EQ(pasted[0].startMinute, 0);
  EXPECT_EQ(pasted[0].startSecond, 59);
  EXPECT_EQ(pasted[0].targetAccount, nullptr);
  EXPECT_EQ(pasted[0].targetAccountId, -1);
  EXPECT_EQ(pasted[0].category, &categories.front().children.front());
}

// A description as long as a plan stores survives the round trip: a cut and paste loses nothing.
TEST_F(ClipboardTextTest, TheLongestStoredDescriptionReadsBack) {
  CDay day;
  CTransaction& t = day.transactions.emplace_back();
  t.accountId = 1;
  t.type = 1;
  t.setAmount(3);
  // The size bound on clipboard texts has to leave room for these 32767 units plus the rest of the
  // document; a smaller bound would make such a copy unreadable.
  t.description = std::u16string(32767, u'x');
  const std::vector<CTransaction> pasted = read(day.clipboardText());
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted.front().description.str().size(), 32767u);
}

// A text of ours that the bound lets through is read; one unit longer, it is not ours.
TEST_F(ClipboardTextTest, TextBeyondTheSizeBoundIsNotOurs) {
  Json::Value root(Json::objectValue);
  root["count"] = 1;
  root["transactions"].append(entry());
  Json::StyledWriter writer;
  const std::u16string json = fromAnsiText(writer.write(root));
  // The padding length is an unsigned subtraction, so the JSON has to be shorter than the bound.
  // The bound itself is inclusive: a text of exactly that size gives one transaction, the next
  // size gives none.
  for (size_t size : {kMaxClipboardTextUnits, kMaxClipboardTextUnits + 1}) {
    // Blanks after the document keep it valid JSON.
    const std::u16string padded = json + std::u16string(size - json.size(), u' ');
    EXPECT_EQ(read(CTextScrambler::scrambleText(padded, clipboardScramblerKey())).size(),
              size <= kMaxClipboardTextUnits ? 1u : 0u)
        << size;
  }
}

TEST_F(ClipboardTextTest, CopyGoesThroughThePortAndALockedClipboardStaysAsItWas) {
  test::FakeClipboard clipboard;
  CDay day;
  day.transactions.emplace_back().name = u"One";
  EXPECT_TRUE(copyDayToClipboard(clipboard, day));
  // This has to stop the test when nothing was copied, because the next line dereferences the
  // text.
  ASSERT_TRUE(clipboard.text);
  EXPECT_EQ(*clipboard.text, day.clipboardText());

  // While locked, the copy has to report false and leave the earlier text alone. Comparing with
  // the day's text afterwards shows that it was neither cleared nor replaced by the empty
  // transaction.
  clipboard.locked = true;
  EXPECT_FALSE(copyTransactionToClipboard(clipboard, CTransaction()));
  clipboard.locked = false;
  EXPECT_EQ(*clipboard.text, day.clipboardText());
}

}  // namespace
}  // namespace fintrel
