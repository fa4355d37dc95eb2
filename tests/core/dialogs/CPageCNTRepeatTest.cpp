// The repeat page of the new-transaction sheet without its window: its combos and defaults, the
// controls each kind enables, the day and count edits, and the repeat rule the opener reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "core/app/CRepeatRule.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"

namespace {

// Each test drives a page the way its controls would: open() builds it, the test calls its
// handlers or writes its fields, and the results are read back from those fields. The enabled
// flags depend on the chosen kind and on how the range ends, so handlers are also called one after
// another on the same page. To get a rule, the page is edited, storeSelections() runs, and
// CRepeatRule::fromPage() reads the page. The plan of the fixture covers 2024, and the tests share
// no page.
class CPageCNTRepeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project.startDate = CTime(2024, 1, 1, 0, 0, 0);
    project.finishDate = CTime(2024, 12, 31, 0, 0, 0);
  }
  // The project and both dates are set before OnInitDialog, because the defaults that the first
  // test expects come from them: the period equals the plan's dates, and the day reads 9 for the
  // start on 9 March. The page keeps a pointer to the fixture's project, so it must not outlive
  // the test.
  std::unique_ptr<CPageCNTRepeat> open() {
    auto page = std::make_unique<CPageCNTRepeat>(::languageObject(), util);
    page->project = &project;
    page->startDate = CTime(2024, 3, 9, 0, 0, 0).getTime();
    page->endDate = project.finishDate.getTime();
    page->OnInitDialog();
    return page;
  }

  // Members are built in the order they are declared, so the zone is pinned before util and
  // project exist and before SetUp turns local dates into times. Keep it first.
  fintrel::test::PinnedTimeZone zone{"Europe/Berlin"};
  CUtilFuncs util{&::languageObject()};
  CProject project;
};

// Expected labels are looked up by number, so the checks hold in whatever language is current.
std::u16string text(int number) { return ::languageObject().currentTexts(number); }

TEST_F(CPageCNTRepeatTest, OpensOnOnceWithItsCombosAndDefaults) {
  auto page = open();
  ASSERT_EQ(page->dayEntries.size(), 31u);
  EXPECT_EQ(page->dayEntries.front(), text(140));
  // The day labels come from two runs of text numbers: positions 0 to 11 use 140 to 151, and
  // positions 12 to 30 use 313 to 331. The four checks pin both ends of each run.
  EXPECT_EQ(page->dayEntries[11], text(151));
  EXPECT_EQ(page->dayEntries[12], text(313));
  EXPECT_EQ(page->dayEntries.back(), text(331));
  EXPECT_EQ(page->weekEntries,
            (std::vector<std::u16string>{text(195), text(196), text(197), text(198), text(199), text(200), text(201),
                                         text(202), text(203), text(204), text(205), text(206)}));
  ASSERT_EQ(page->monthEntries.size(), 12u);
  EXPECT_EQ(page->monthEntries.back(), text(151));
  EXPECT_EQ(page->ordinalEntries, (std::vector<std::u16string>{text(152), text(153), text(154), text(155), text(156)}));
  ASSERT_EQ(page->weekdayEntries.size(), 7u);
  EXPECT_EQ(page->weekdayEntries.back(), text(30));
  // The default weekday is held as text, not as a position.
  EXPECT_EQ(page->weekdayText, text(24));
  EXPECT_EQ(page->dayText, u"9");
  EXPECT_EQ(page->countText, u"15");
  EXPECT_EQ(page->periodStart, project.startDate.getTime());
  EXPECT_EQ(page->periodEnd, project.finishDate.getTime());
  EXPECT_EQ(page->kind, CPageCNTRepeat::Once);
  EXPECT_FALSE(page->rangeEnabled || page->daysEnabled || page->weeksEnabled || page->dayOfMonthEnabled ||
               page->weekdayOfMonthEnabled || page->endPickerEnabled || page->countEnabled);
}

TEST_F(CPageCNTRepeatTest, EachKindEnablesItsControlsAndTheRange) {
  struct Case {
    const char* what;
    // The order must match the vector built from the page in the loop below.
    std::function<void(CPageCNTRepeat&)> choose;
    // days, weeks, day of month, weekday of month, range, end picker, count
    std::vector<bool> enabled;
  };
  // Choosing a kind leaves the way the range ends alone. In the "then another kind" row,
  // onEndAfter swaps the end picker for the count, and onMonthlyOnDay then moves only the kind's
  // flag, which gives 0, 0, 1, 0, 1, 0, 1. Once switches all seven off.
  const std::vector<Case> cases = {
      {"every N days", [](CPageCNTRepeat& p) { p.onEveryNDays(); }, {1, 0, 0, 0, 1, 1, 0}},
      {"every N weeks", [](CPageCNTRepeat& p) { p.onEveryNWeeks(); }, {0, 1, 0, 0, 1, 1, 0}},
      {"day D", [](CPageCNTRepeat& p) { p.onMonthlyOnDay(); }, {0, 0, 1, 0, 1, 1, 0}},
      {"ordinal weekday", [](CPageCNTRepeat& p) { p.onMonthlyOnWeekday(); }, {0, 0, 0, 1, 1, 1, 0}},
      {"end after", [](CPageCNTRepeat& p) { p.onEveryNDays(), p.onEndAfter(); }, {1, 0, 0, 0, 1, 0, 1}},
      {"end after, then another kind",
       [](CPageCNTRepeat& p) { p.onEveryNDays(), p.onEndAfter(), p.onMonthlyOnDay(); },
       {0, 0, 1, 0, 1, 0, 1}},
      {"end after, then end by",
       [](CPageCNTRepeat& p) { p.onEveryNDays(), p.onEndAfter(), p.onEndBy(); },
       {1, 0, 0, 0, 1, 1, 0}},
      {"once after another kind", [](CPageCNTRepeat& p) { p.onEveryNWeeks(), p.onOnce(); }, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh page for each case keeps the flags of one row out of the next.
    auto page = open();
    c.choose(*page);
    EXPECT_EQ(
        (std::vector<bool>{page->daysEnabled, page->weeksEnabled, page->dayOfMonthEnabled, page->weekdayOfMonthEnabled,
                           page->rangeEnabled, page->endPickerEnabled, page->countEnabled}),
        c.enabled);
  }
}

TEST_F(CPageCNTRepeatTest, DayAndCountBelowOneBecomeOneWhenTheyLoseTheFocus) {
  // The text "00" shows that the value counts, not the spelling: it is zero and becomes 1 just
  // like "0" and the empty text.
  for (const std::u16string& typed : {u"", u"0", u"00"}) {
    auto page = open();
    page->dayText = typed;
    page->countText = typed;
    page->onDayKillFocus();
    page->onCountKillFocus();
    EXPECT_EQ(page->dayText, u"1");
    EXPECT_EQ(page->countText, u"1");
  }
  auto page = open();
  page->dayText = u"45";
  page->onDayKillFocus();
  EXPECT_EQ(page->dayText, u"45") << "values above 31 pass as they are";
}

TEST_F(CPageCNTRepeatTest, ThePageGivesTheRuleOfItsKind) {
  struct Case {
    const char* what;
    std::function<void(CPageCNTRepeat&)> edit;  // on the open page, before it closes
    int kind;
    // This is -1 when the range ends by a date, so no number of repeats limits it.
    int count;
    std::function<void(const CRepeatRule&)> check;
  };
  const std::vector<Case> cases = {
      {"once", [](CPageCNTRepeat&) {}, CRepeatRule::kOnce, 1, [](const CRepeatRule&) {}},
      {"every 31st workday, end by",
       [](CPageCNTRepeat& p) {
         // List positions start at 0, so position 30 means every 31 days. The count of 7 is left
         // in its field on purpose: onEndAfter was not called, so the rule must ignore it and give
         // -1.
         p.onEveryNDays();
         p.daysPosition = 30;
         p.workdaysOnly = 1;
         p.countText = u"7";
       },
       CRepeatRule::kEveryNDays, -1,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.daysN, 31);
         EXPECT_TRUE(r.workdaysOnly);
       }},
      {"every 12th week, no weekday, end after 4",
       [](CPageCNTRepeat& p) {
         p.onEveryNWeeks();
         p.weeksPosition = 11;
         // With no weekday ticked, the rule keeps all seven flags false and does not pick a day by
         // itself.
         p.weekdayFlags = {0, 0, 0, 0, 0, 0, 0};
         p.onEndAfter();
         p.countText = u"4";
       },
       CRepeatRule::kEveryNWeeks, 4,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.weeksN, 12);
         EXPECT_EQ(r.weekdays, (std::array<bool, 7>{}));
       }},
      {"day 0 of every month, count left empty",
       [](CPageCNTRepeat& p) {
         p.onMonthlyOnDay();
         // No focus handler runs in this case, so the zero is still in the field when the page is
         // stored. The rule must come out as day 1 and count 1 without that earlier correction.
         p.dayText = u"0";
         p.onEndAfter();
         p.countText = u"";
       },
       CRepeatRule::kMonthlyOnDay, 1,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.dayOfMonth(), 1);
         EXPECT_EQ(r.monthsByDay, 1);
       }},
      {"empty day, count 0",
       [](CPageCNTRepeat& p) {
         // This is the previous case with the empty text and the zero swapped between day and
         // count, so both fields are tried with both inputs.
         p.onMonthlyOnDay();
         p.dayText = u"";
         p.monthsForDayPosition = 11;
         p.onEndAfter();
         p.countText = u"0";
       },
       CRepeatRule::kMonthlyOnDay, 1,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.dayOfMonth(), 1);
         EXPECT_EQ(r.monthsByDay, 12);
       }},
      {"the last Saturday of every 2nd month",
       [](CPageCNTRepeat& p) {
         p.onMonthlyOnWeekday();
         // The weekday travels as its label, and weekdayIndex finds its place again with the
         // language object. Sunday is 0, so the last entry, Saturday, is 6. Ordinal position 4
         // becomes 5 and month position 1 becomes 2.
         p.weekdayText = p.weekdayEntries.back();
         p.ordinalPosition = 4;
         p.monthsForWeekdayPosition = 1;
       },
       CRepeatRule::kMonthlyOnWeekday, -1,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.weekdayIndex(::languageObject()), 6);
         EXPECT_EQ(r.ordinal, 5);
         EXPECT_EQ(r.monthsByWeekday, 2);
       }},
      {"the first Sunday by default", [](CPageCNTRepeat& p) { p.onMonthlyOnWeekday(); }, CRepeatRule::kMonthlyOnWeekday,
       -1,
       [](const CRepeatRule& r) {
         EXPECT_EQ(r.weekdayIndex(::languageObject()), 0);
         EXPECT_EQ(r.ordinal, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = open();
    c.edit(*page);
    // This call stands for closing the page and has to come after the edit and before the rule is
    // read.
    page->storeSelections();
    const CRepeatRule rule = CRepeatRule::fromPage(*page);
    EXPECT_EQ(rule.kind, c.kind);
    EXPECT_EQ(rule.count(), c.count);
    // The rule's limits are the page's startDate and endDate, not periodStart and periodEnd.
    EXPECT_EQ(rule.start, page->startDate);
    EXPECT_EQ(rule.end, page->endDate);
    c.check(rule);
  }
}

TEST_F(CPageCNTRepeatTest, APageNeverOpenedGivesOnce) {
  // OnInitDialog is not called and no project is set, so the rule rests on the values from
  // construction. The steps must still be at least 1, so that a caller adding them to a date moves
  // forward.
  CPageCNTRepeat page(::languageObject(), util);
  page.startDate = CTime(2024, 3, 9, 0, 0, 0).getTime();
  const CRepeatRule rule = CRepeatRule::fromPage(page);
  EXPECT_EQ(rule.kind, CRepeatRule::kOnce);
  EXPECT_EQ(rule.count(), 1);
  EXPECT_GE(rule.daysN, 1);
  EXPECT_GE(rule.weeksN, 1);
  EXPECT_GE(rule.monthsByDay, 1);
  EXPECT_GE(rule.monthsByWeekday, 1);
}

}  // namespace
