// The properties page of the capital sheet without its window: Create and Add price with the ids
// they store and the save each starts, the price read whole or refused, the lists and the period
// presets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CPageProperties.h"
#include "core/model/CProperty.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

// The tests run the page against a real document and its database. open() connects the page to the
// document's members, the test fills the text fields and calls the handlers, and the outcome is
// compared both in the page's rows and in what SQL reads back. A property must be selected before
// a price can be added to it. The presets depend on the environment's fixed clock and on the
// plan's dates. The last test opens the page from inside the document's own command, to count
// saves before the sheet closes.
class CPagePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024, now 15 March 2024 10:00
    // The save started by the new document must be finished before a test begins to read or count.
    document->waitForSaves();
  }
  void TearDown() override { document->waitForSaves(); }

  std::unique_ptr<CPageProperties> open() {
    auto page = std::make_unique<CPageProperties>(&::languageObject(), document->utilFuncs);
    // The page needs the document's members before OnInitDialog, which prepares its lists and
    // defaults.
    setUpDialog(*page, document->dialogMembers());
    page->OnInitDialog();
    return page;
  }
  // Only the first column is returned, so queries that need more join their columns with '|'. Add
  // an "order by" wherever the order of several rows matters.
  std::vector<std::string> rows(const std::string& query) {
    std::vector<std::string> out;
    SQLite3Table table = document->manager.database.queryTable(query);
    for (int row = 0; row < table.rowCount(); ++row) {
      table.selectRow(row);
      out.push_back(table.cellText(0));
    }
    return out;
  }
  // The date is a number in year, month, day form: 20240305 is 5 March 2024. updateControls is not
  // called here, so onAddPrice has to refuse a bad price by itself, whatever the button's state.
  void addPrice(CPageProperties& page, const std::u16string& text, int date) {
    page.priceText = text;
    page.priceDate = date;
    page.onAddPrice();
  }

  // Declared before the document, so it is destroyed after it.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

TEST_F(CPagePropertiesTest, CreateNumbersThePropertiesAndPricesListNewestFirstWithTheirOwnIds) {
  auto page = open();
  EXPECT_TRUE(page->propertyRows.empty());
  EXPECT_TRUE(page->priceRows.empty());
  // No property selected: Add price does nothing.
  addPrice(*page, u"5", 20240301);
  EXPECT_TRUE(rows("select id from prices").empty());

  // An empty name is accepted too and still uses up an id.
  for (const char16_t* name : {u"House", u""}) {
    page->nameText = name;
    page->onCreate();
  }
  ASSERT_EQ(page->propertyRows.size(), 2u);
  // The fourth column is the price and shows a dash as long as the property has none.
  EXPECT_EQ(page->propertyRows[0], (CPageProperties::PropertyRow{u"", u"1", u"House", u"-", u"<<<Type>>>"}));
  EXPECT_EQ(page->propertyRows[1], (CPageProperties::PropertyRow{u"", u"2", u"", u"-", u"<<<Type>>>"}));
  EXPECT_EQ(rows("select id || '|' || name from property order by id"), (std::vector<std::string>{"1|House", "2|"}));

  // The argument is the position in the list, not the id: position 0 holds the property with id 1.
  page->onPropertySelected(0);
  addPrice(*page, u"1000", 20240305);
  addPrice(*page, u"1200", 20240601);
  const CUtilFuncs& util = *document->utilFuncs;
  ASSERT_EQ(page->priceRows.size(), 2u);
  EXPECT_EQ(page->priceRows[0], (CPageProperties::PriceRow{u"", u"2", u"2024/6/1", util.currencyText(1200, 2)}));
  EXPECT_EQ(page->priceRows[1], (CPageProperties::PriceRow{u"", u"1", u"2024/3/5", util.currencyText(1000, 2)}));
  EXPECT_EQ(rows("select id || '|' || propertyId || '|' || dateDate || '|' || priceType from prices order by id"),
            (std::vector<std::string>{"1|1|20240305|1000", "2|1|20240601|1000"}));
  // The "Price" column shows the oldest price at once.
  EXPECT_EQ(page->propertyRows[0][3], util.currencyText(1000, 2));

  // Another property's list is its own; the plan read again has the stored ids.
  page->onPropertySelected(1);
  EXPECT_TRUE(page->priceRows.empty());
  // Reading into a new list proves what the database holds, not what the page remembers. The
  // properties are loaded first, because the prices are then attached to the entries of that list.
  std::list<CProperty> reopened;
  document->manager.loadProperties(reopened);
  document->manager.loadAllPrices(reopened);
  std::vector<int> ids;
  for (const CProperty& property : reopened)
    if (property.id == 1)
      for (const CPropertyPrice& price : property.prices) ids.push_back(price.id);
  EXPECT_EQ(ids, (std::vector<int>{2, 1}));
}

TEST_F(CPagePropertiesTest, APriceIsReadWholeAndOneThatIsNoAmountStoresNothing) {
  auto page = open();
  page->nameText = u"Car";
  page->onCreate();
  page->onPropertySelected(0);
  struct Case {
    std::u16string text;
    const char* stored;  // null: refused
  };
  // A comma followed by a decimal point groups thousands, while the lone comma in "1,5" is the
  // decimal sign. A leading currency sign is dropped, but trailing text refuses the whole price.
  // Empty text counts as zero. "inf", "0x10" and "2e3" are refused although strtod would read them
  // as numbers.
  const Case cases[] = {{u"1,250.75", "1250.75"}, {u"$ 1,250.75", "1250.75"}, {u"1,5", "1.5"},
                        {u"", "0.0"},             {u"1250.75 EUR", nullptr},  {u"abc", nullptr},
                        {u"inf", nullptr},        {u"0x10", nullptr},         {u"2e3", nullptr},
                        {u"12abc", nullptr},      {u"1.2.3", nullptr}};
  // The date goes up by one for each case, refused ones included, so sorting by date returns the
  // stored prices in the order of the cases.
  int date = 20240101;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    page->priceText = c.text;
    page->updateControls();
    EXPECT_EQ(page->priceMarkerShown, c.stored == nullptr);
    EXPECT_EQ(page->addPriceEnabled, c.stored != nullptr);
    // The handler is called even when the button is disabled, so a refused text must leave the
    // table as it was.
    addPrice(*page, c.text, date++);
    if (c.stored != nullptr) expected.push_back(c.stored);
    EXPECT_EQ(rows("select price from prices order by dateDate"), expected);
  }
}

TEST_F(CPagePropertiesTest, PresetsFollowTheClockAndThePlan) {
  auto page = open();
  EXPECT_EQ(page->periodEntries.size(), 5u);
  EXPECT_EQ(page->periodEntries[CPageProperties::YearToDate], ::languageObject().currentTexts(189));
  EXPECT_EQ(page->periodChoice, CPageProperties::YearToDate);
  // YearToDate is already chosen, yet the start is 15 March and not 1 January: a preset sets the
  // dates only through onPeriodChanged.
  EXPECT_EQ(page->periodStart, localSeconds(2024, 3, 15));  // not run at opening
  EXPECT_EQ(page->priceDate, 20240315);
  struct Case {
    int choice;
    int64_t start, end;
  };
  // The whole-month and whole-year presets end on the last second of their last day, and the
  // to-date ones end at the current time. The plan does not limit them: the year starts on 1
  // January although the plan begins in March. Custom takes the plan's own dates.
  const Case cases[] = {
      {CPageProperties::CurrentMonth, localSeconds(2024, 3, 1, 0), localSeconds(2024, 3, 31, 23, 59, 59)},
      {CPageProperties::CurrentYear, localSeconds(2024, 1, 1, 0), localSeconds(2024, 12, 31, 23, 59, 59)},
      {CPageProperties::Custom, document->project->startDate.getTime(), document->project->finishDate.getTime()},
      {CPageProperties::MonthToDate, localSeconds(2024, 3, 1, 0), localSeconds(2024, 3, 15)},
      {CPageProperties::YearToDate, localSeconds(2024, 1, 1, 0), localSeconds(2024, 3, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    page->onPeriodChanged(c.choice);
    EXPECT_EQ(page->periodStart, c.start);
    EXPECT_EQ(page->periodEnd, c.end);
  }
}

// A crash while the sheet is open must not lose what it wrote.
TEST_F(CPagePropertiesTest, CreateAndAddPriceEachSaveThePlanWhileTheSheetIsOpen) {
  EditAftermath after(*document);
  std::vector<int> saves;
  // The callback runs while the command is still showing the sheet, so each count is taken before
  // closing could save anything.
  env.dialogs.whileShown = [&](const std::string& dialog) {
    if (dialog != "capital") return;
    auto page = open();
    saves.push_back(after.saves());
    page->nameText = u"House";
    page->onCreate();
    saves.push_back(after.saves());
    page->onPropertySelected(0);
    addPrice(*page, u"1000", 20240305);
    saves.push_back(after.saves());
    addPrice(*page, u"abc", 20240306);  // refused: nothing written, nothing saved
    saves.push_back(after.saves());
  };
  document->onCommand(command::CapitalSheet);
  // Opening saves nothing, Create makes it 1, Add price makes it 2, and the refused price leaves
  // it at 2.
  EXPECT_EQ(saves, (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(after.saves(), 2) << "closing the sheet leaves nothing to save";
  // Neither Create nor Add price leaves a step for the document's Undo.
  EXPECT_TRUE(document->undoList.empty());
}

}  // namespace
}  // namespace fintrel::test
