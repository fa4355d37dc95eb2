/*
 * Checks the built-in currency rows and the default category tree, first as data and then as they
 * are written into a new database. Currency rows are parsed one by one, and fillCurrencyList
 * stores them, replaces the caller's list and gives the project its base currency;
 * createDefaultCategories does the like for categories in the current language. Flattening lists
 * and query results into plain strings lets one comparison cover content, order and count. The
 * failure tests install a trigger that aborts part-way and then expect an empty table and an
 * untouched list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "WorkingDatabase.h"
#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/database/BuiltInCurrencies.h"
#include "core/database/DefaultCategories.h"

namespace {

using fintrel::test::WorkingDatabase;

// Every built-in row as code and id, in list order.
constexpr const char* kCodesAndIds =
    "AFN155 ALL1 DZD2 XAL3 AOA157 ARS4 AMD156 AWG5 AUD6 AZN158 BSD7 BHD8 BDT9 BBD10 BYR11 BYN161 BZD12 "
    "BMD13 BTN14 BTC160 BOB15 BAM159 BWP16 BRL17 GBP18 BND19 BGN20 MMK94 BIF21 XPF106 KHR22 CAD23 NAD95 "
    "CVE24 KYD25 XAF27 CLF163 CLP28 CNH164 CNY29 COP30 KMF31 CDF162 XCP32 CRC33 HRK34 CUC165 CUP35 CYP36 "
    "CZK37 DKK38 DJF39 DOP40 XCD41 ECS42 EGP43 SVC44 ERN45 EEK46 ETB47 EUR48 FKP166 FJD50 GMD51 GEL167 "
    "GHS169 GHC52 GIP53 XAU54 GTQ55 GGP168 GNF56 GYD57 HTG58 HNL59 HKD60 HUF61 ISK62 INR63 IDR64 IRR65 "
    "IQD66 ILS67 JMD68 JPY69 JEP171 JOD70 KZT71 KES72 KWD74 KGS172 LAK75 LVL76 LBP77 LSL78 LRD79 LYD80 "
    "LTL81 MOP82 MKD83 MGA154 MWK84 MYR49 MVR86 MTL87 IMP170 MRO88 MRU174 MUR89 MXN90 MDL91 MNT92 MAD93 "
    "MZN175 NPR96 ANG97 TWD138 NZD99 ZWN100 NIO101 NGN102 KPW173 NOK104 OMR105 PKR107 XPD108 PAB109 "
    "PGK110 PYG111 PEN112 PHP113 XPT114 PLN115 QAR116 RON117 RUB118 RWF119 SHP132 WST120 STD121 SAR122 "
    "RSD103 SCR123 SLL124 XAG184 SGD125 SKK126 SIT127 SBD128 SOS129 ZAR130 KRW73 SSP178 XDR185 LKR131 "
    "SDD133 SDG176 SRD177 SZL134 SEK135 CHF136 SYP137 STN179 TJS180 TZS139 THB140 TOP141 TTD142 TND143 "
    "TRY98 TMT181 UGX146 UAH147 AED145 USD144 UYU148 UZS182 VUV149 VEB150 VEF183 VES85 VND151 XOF26 "
    "YER152 ZMK153 ZMW186 ZWL187 ";

// Gives the same form as kCodesAndIds, for example "AFN155 ALL1 ", including the blank after the
// last entry. A wrong code, id, position or number of rows therefore shows up as one string
// difference. Names and symbols are not part of it.
std::u16string codesAndIds(const std::list<CCurrencyInfo>& currencies) {
  std::u16string text;
  for (const CCurrencyInfo& currency : currencies) text += currency.codeStr + fintrel::integerText16(currency.code) + u" ";
  return text;
}

TEST(BuiltInCurrencyRows, HoldTheListedCodesIdsAndTellingRows) {
  std::list<CCurrencyInfo> parsed;
  std::set<std::u16string> codes;
  std::set<int> ids;
  for (std::u16string_view row : fintrel::builtInCurrencyRows()) {
    std::optional<CCurrencyInfo> currency = fintrel::parseCurrencyRow(row);
    // The optional is dereferenced below, so a row that does not parse has to end the test here.
    ASSERT_TRUE(currency.has_value()) << fintrel::utf16ToUtf8(row);
    EXPECT_FALSE(currency->name.empty());
    EXPECT_FALSE(currency->symbol.empty());
    parsed.push_back(*currency);
    codes.insert(currency->codeStr);
    ids.insert(currency->code);
  }
  EXPECT_EQ(codesAndIds(parsed), fintrel::utf8ToUtf16(kCodesAndIds));
  // 187 distinct ids with a smallest of 1 and a largest of 187 leave no gap and no duplicate. A
  // new currency needs the next free id, and these numbers and kCodesAndIds have to change with
  // it.
  EXPECT_EQ(codes.size(), 187u);
  ASSERT_EQ(ids.size(), 187u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 187);

  // These rows are compared as raw text, so blanks and invisible characters count: the trailing
  // blank in "kr ", the tabs after two of the names and the left-to-right mark before the yuan
  // symbol have to stay. BYR and BYN share a name, so a name does not identify a currency.
  const std::vector<std::u16string_view> telling = {
      u"United States dollar|USD|$|144|",
      u"Euro|EUR|\u20AC|48|",
      u"British pound|GBP|\u00A3|18|",
      u"Japanese yen|JPY|\u00A5|69|",
      u"Russian ruble|RUB|\u20BD|118|",
      u"Albanian lek|ALL|L|1|",
      u"Afghan afghani|AFN|\u060B|155|",
      u"Zimbabwean Dollar|ZWL|$|187|",
      u"Gold Ounces|XAU|XAU|54|",
      u"Silver, Ounce|XAG|XAG|184|",
      u"Special drawing rights|XDR|SDR|185|",
      u"Bitcoin|BTC|\u20BF|160|",
      u"Venezuelan bol\u00EDvar soberano|VES|Bs.S.|85|",
      u"Cyprus Pound|CYP|CYPC\u00A3|36|",
      u"Estonian Kroon|EEK|kr |46|",
      u"Mauritian rupee\t|MUR|\u20A8|89|",
      u"Sierra Leonean leone\t|SLL|Le|124|",
      u"Chinese Yuan Renminbi|CNH|\u200E\u5143|164|",
      u"Belarusian ruble|BYR|BYR|11|",
      u"Belarusian ruble|BYN|Br|161|",
  };
  const auto rows = fintrel::builtInCurrencyRows();
  // The indexes 6 and 7 pick the Afghan and Zimbabwean rows above, so inserting a row before them
  // in telling shifts these two checks.
  EXPECT_EQ(rows.front(), telling[6]);
  EXPECT_EQ(rows.back(), telling[7]);
  for (std::u16string_view row : telling)
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << fintrel::utf16ToUtf8(row);
  // For these metals the symbol is the code itself. A symbol cannot simply be left empty, because
  // the parser drops empty fields and would then find three fields, not four.
  for (std::u16string_view metal : {u"XAL", u"XCP", u"XPD", u"XPT"}) {
    auto it = std::find_if(parsed.begin(), parsed.end(), [&](const CCurrencyInfo& c) { return c.codeStr == metal; });
    ASSERT_NE(it, parsed.end());
    EXPECT_EQ(it->symbol, metal);
  }
}

TEST(BuiltInCurrencyRows, RowsAreSplitAtRunsOfBars) {
  struct Case {
    std::u16string_view row;
    bool valid;
    std::u16string name, code, symbol;
    int id;
  };
  // Empty fields vanish, since a run of bars counts as one separator: "||Euro|||EUR|x||48" still
  // yields four fields. Exactly four are needed, so three or five are refused, as are an id that
  // is not a number, a leading "#" and an empty row.
  const Case cases[] = {
      {u"Euro|EUR|\u20AC|48|", true, u"Euro", u"EUR", u"\u20AC", 48},
      {u"||Euro|||EUR|x||48", true, u"Euro", u"EUR", u"x", 48},
      {u"#Euro|EUR|x|48|", false, u"", u"", u"", 0},
      {u"Euro|EUR|48|", false, u"", u"", u"", 0},
      {u"Euro|EUR|x|48|5|", false, u"", u"", u"", 0},
      {u"Euro|EUR|x|forty|", false, u"", u"", u"", 0},
      {u"", false, u"", u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fintrel::utf16ToUtf8(c.row));
    const std::optional<CCurrencyInfo> currency = fintrel::parseCurrencyRow(c.row);
    ASSERT_EQ(currency.has_value(), c.valid);
    // A refused row has no value to look at, and the checks below would dereference an empty
    // optional.
    if (!currency) continue;
    EXPECT_EQ(currency->name, c.name);
    EXPECT_EQ(currency->codeStr, c.code);
    EXPECT_EQ(currency->symbol, c.symbol);
    EXPECT_EQ(currency->code, c.id);
    // Parsing leaves both flags off; choosing the project's currency is left to fillCurrencyList.
    EXPECT_FALSE(currency->inProject);
    EXPECT_FALSE(currency->isBase);
  }
}

// The full list and the project's own list are separate: the first receives all built-in
// currencies, the second a copy of the chosen one.
class FillCurrencyListTest : public ::testing::Test {
 protected:
  WorkingDatabase db;
  std::list<CCurrencyInfo> full;
  CProject project;
};

TEST_F(FillCurrencyListTest, ANewDatabaseGetsEveryCurrencyAndTheSettingsCurrencyAsBase) {
  fintrel::fillCurrencyList(db.manager, full, project, u"EUR");
  EXPECT_EQ(codesAndIds(full), fintrel::utf8ToUtf16(kCodesAndIds));
  const std::vector<std::string> stored = db.rows("select codeStr, code from currency");
  std::string storedText;
  // A stored row arrives as "AFN|155": the first three characters are the code and the id starts
  // at position 4, after the bar. This relies on codes of exactly three letters.
  for (const std::string& row : stored) storedText += row.substr(0, 3) + row.substr(4) + " ";
  EXPECT_EQ(storedText, kCodesAndIds);
  // The trailing blank of the symbol has to survive storage.
  EXPECT_EQ(db.rows("select symbol from currency where codeStr='EEK'"), std::vector<std::string>{"kr "});
  const std::vector<std::string> euroName = db.rows("select name, symbol from currency where codeStr='EUR'");
  // Symbols outside ASCII are stored encoded: the euro sign is the UTF-8 bytes E2 82 AC, each
  // written as "=" and two hex digits.
  EXPECT_EQ(euroName, std::vector<std::string>{"Euro|=E2=82=AC"});

  ASSERT_EQ(project.currencies.size(), 1u);
  const CCurrencyInfo& euro = project.currencies.front();
  EXPECT_EQ(euro.codeStr, u"EUR");
  EXPECT_EQ(euro.code, 48);
  EXPECT_TRUE(euro.inProject);
  EXPECT_TRUE(euro.isBase);
  // The base currency has to point at the project's own copy, not at the entry in the full list,
  // so that replacing the full list cannot leave it dangling. The flags are set on both copies.
  EXPECT_EQ(project.baseCurrency, &euro);
  for (const CCurrencyInfo& entry : full) {
    EXPECT_EQ(entry.inProject, entry.codeStr == u"EUR");
    EXPECT_EQ(entry.isBase, entry.codeStr == u"EUR");
  }
}

TEST_F(FillCurrencyListTest, AnUnknownSettingsCurrencyFallsBackToTheDollar) {
  // A reopened list comes first; the base pointed into it and must not dangle afterwards.
  CCurrencyInfo& stale = full.emplace_back();
  stale.codeStr = u"OLD";
  project.baseCurrency = &stale;
  fintrel::fillCurrencyList(db.manager, full, project, u"XYZ");
  // The old entry is replaced, not kept in front: 187 entries, not 188.
  EXPECT_EQ(full.size(), 187u);
  ASSERT_EQ(project.currencies.size(), 1u);
  EXPECT_EQ(project.currencies.front().codeStr, u"USD");
  // The fallback's id has to equal the pivot currency's id, so the dollar's number in the built-in
  // rows and that constant can only change together.
  EXPECT_EQ(project.currencies.front().code, CProject::pivotCurrencyId);
  EXPECT_EQ(project.baseCurrency, &project.currencies.front());
}

TEST_F(FillCurrencyListTest, AFailureRollsBackAndKeepsTheOldList) {
  // The euro stands in the middle of the list, so many rows have already been inserted when the
  // trigger aborts. The count of 0 below therefore proves a rollback and not an early refusal.
  db.manager.database.executeStatement(
      "create trigger stop_at_euro before insert on currency when new.codeStr = 'EUR' "
      "begin select raise(abort, 'full'); end;");
  CCurrencyInfo& old = full.emplace_back();
  old.codeStr = u"OLD";
  EXPECT_THROW(fintrel::fillCurrencyList(db.manager, full, project, u"USD"), SQLite3Exception);
  ASSERT_EQ(full.size(), 1u);
  // The same address means that the old element was never removed and rebuilt, so pointers into
  // the list stay good after a failure.
  EXPECT_EQ(&full.front(), &old);
  EXPECT_TRUE(project.currencies.empty());
  EXPECT_EQ(project.baseCurrency, nullptr);
  EXPECT_EQ(db.rows("select count(*) from currency").front(), "0");
  // SQLite refuses to begin a transaction inside another, so this succeeds only if the failed call
  // left none open.
  EXPECT_NO_THROW(db.manager.database.executeStatement("begin transaction"));
  db.manager.database.executeStatement("commit transaction");
}

// Top-level categories (id: text) with their sub-categories' texts, in list order.
std::vector<std::string> shape(const std::list<CCategory>& categories) {
  std::vector<std::string> out;
  for (const CCategory& top : categories) {
    std::string line = std::to_string(top.id) + (top.type == 0 ? " income " : " expense ") +
                       fintrel::utf16ToUtf8(top.name);
    for (const CCategory& child : top.children) {
      line += " | " + std::to_string(child.id) + " " + fintrel::utf16ToUtf8(child.name);
      // Being part of the helper, these two checks cover every child in each tree that is
      // flattened. They have to be EXPECT: an ASSERT returns without a value and does not compile
      // in a function that returns one. The parent must be the address of the element in the list,
      // so the tree cannot be moved to other nodes without resetting it.
      EXPECT_EQ(child.type, top.type);
      EXPECT_EQ(child.parent, &top);
    }
    out.push_back(line);
  }
  return out;
}

class DefaultCategoriesTest : public ::testing::Test {
 protected:
  WorkingDatabase db;
  CLanguage language;
  std::list<CCategory> categories;
};

TEST_F(DefaultCategoriesTest, ANewDatabaseGetsTheTreeInTheCurrentLanguage) {
  fintrel::createDefaultCategories(db.manager, categories, language);
  const std::vector<std::string> tree = shape(categories);
  // Ids are handed out depth first, a parent before its children: Automobile is 3 and its children
  // are 4 to 6. With 67 rows in all, 25 top-level categories leave 42 sub-categories.
  ASSERT_EQ(tree.size(), 25u);
  EXPECT_EQ(tree[0], "1 income Startup (Income)");
  EXPECT_EQ(tree[1], "2 expense Startup (Expenses)");
  EXPECT_EQ(tree[2], "3 expense Automobile | 4 Car Payment | 5 Gasoline | 6 Maintenance");
  EXPECT_EQ(tree[12], "28 expense Household | 29 Furnishings | 30 House Cleaning");
  EXPECT_EQ(tree[13], "31 expense Insurance | 32 Automobile | 33 Home Insurance | 34 Life Insurance");
  EXPECT_EQ(tree[18], "50 expense Office | 51 Telephone | 52 Rent | 53 Office | 54 Utilities");
  EXPECT_EQ(tree[21], "59 income Salary | 60 Bonus | 61 Commission | 62 Overtime");
  EXPECT_EQ(tree[24], "65 income Other Income | 66 Gifts Received | 67 State & Local Tax Refund");

  EXPECT_EQ(db.rows("select count(*), min(id), max(id), count(distinct id) from categories").front(), "67|1|67|67");
  // In these rows orderInList equals the id, a top-level category has parent -1, and the budgets
  // read here start at -1.0, not at 0.
  EXPECT_EQ(db.rows("select id, orderInList, type, parentCategoryId, budget1, budget12 from categories where id in "
                    "(59, 60, 53) order by id"),
            (std::vector<std::string>{"53|53|1|50|-1.0|-1.0", "59|59|0|-1|-1.0|-1.0", "60|60|0|59|-1.0|-1.0"}));
  const std::vector<std::string> names = db.rows("select name from categories where id=67");
  ASSERT_EQ(names.size(), 1u);
  // Names are stored escaped, so the text has to be unescaped before it is compared.
  EXPECT_EQ(CManager::unescapeSqlText(fintrel::utf8ToUtf16(names[0])), u"State & Local Tax Refund");
}

TEST_F(DefaultCategoriesTest, GermanNamesWhenGermanIsCurrent) {
  language.selectGerman();
  fintrel::createDefaultCategories(db.manager, categories, language);
  const fintrel::LanguageTextTable& german = language.table(fintrel::Language::German);
  ASSERT_EQ(categories.size(), 25u);
  // The entries 230 to 296 are 67 texts, as many as there are categories: the first belongs to the
  // first category and the last to the last sub-category. Shifting the language table would rename
  // the categories.
  EXPECT_EQ(categories.front().name, german[230]);
  EXPECT_EQ(categories.front().name, u"Anfangsbestand (Einnahmen)");
  EXPECT_EQ(categories.back().children.back().name, german[296]);
  // Without this check the test could pass with English names, if both tables held the same text
  // at that place.
  EXPECT_NE(german[296], language.table(fintrel::Language::English)[296]);
  const std::vector<std::string> stored = db.rows("select name from categories where id=1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(CManager::unescapeSqlText(fintrel::utf8ToUtf16(stored[0])), german[230]);
}

TEST_F(DefaultCategoriesTest, AFailureRollsBackAndLeavesTheListAsItWas) {
  CCategory& existing = categories.emplace_back();
  existing.id = 100;
  existing.name = u"Mine";
  // Ids start at 1 although the list in memory already holds 100; otherwise 40 would never be
  // reached and nothing would be thrown. By then 39 rows are in the table, and the count of 0
  // shows that they were rolled back.
  db.manager.database.executeStatement(
      "create trigger stop_at_forty before insert on categories when new.id = 40 "
      "begin select raise(abort, 'full'); end;");
  EXPECT_THROW(fintrel::createDefaultCategories(db.manager, categories, language), SQLite3Exception);
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(&categories.front(), &existing);
  EXPECT_EQ(db.rows("select count(*) from categories").front(), "0");
}

}  // namespace
