/*
 * Sets up a complete plan in memory and hands the addresses of its parts to the calculator and the
 * report builder. A test adds transactions, lets the builder write a report into the preview
 * document and reads it back as rows of cells. The parts share their data through plain pointers,
 * so they have to stay at their place for as long as the plan is used. Currencies come before
 * accounts and days before transactions, because the later steps look up what the earlier ones
 * stored.
 */
#pragma once
// A small plan for the report tests: one month, accounts in two currencies (one excluded from
// the report), a two-level category tree and the builder wired to it, with the templates and
// pictures of the source tree.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "../model/ModelFixtures.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/ReportText.h"
#include "core/reports/RichTextDocument.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace fintrel::test {

inline std::string u8(std::u16string_view text) { return utf16ToUtf8(text); }

// The source tree with Resources/, as the program folder of the builder.
inline std::u16string sourceFolder() { return utf8ToUtf16(FINTREL_SOURCE_DIR "/"); }

// Locale, proxy and font are supplied here, so the formatted dates and amounts don't depend on the
// machine that runs the tests.
inline std::unique_ptr<CSettings> reportSettings(const char* locale = "en-US") {
  SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>(locale);
  sources.systemProxy = [] { return SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return std::make_unique<CSettings>(std::move(sources));
}

// The cells of every table row of the document, pictures shown as "[picture]".
inline std::vector<std::vector<std::u16string>> tableRows(const RichTextDocument& document) {
  const RichTextContent& c = document.content();
  std::vector<std::vector<std::u16string>> rows;
  for (const RichTextBlock& block : c.blocks) {
    if (!block.isRow()) continue;
    std::vector<std::u16string>& cells = rows.emplace_back();
    // Collects text across segments, since one cell can consist of several differently formatted
    // ones. It is stored when a segment ends with a cell mark.
    std::u16string cell;
    for (int32_t s = block.firstSegment; s < block.firstSegment + block.segmentCount; ++s) {
      const RichTextSegment& segment = c.segments[static_cast<std::size_t>(s)];
      for (int32_t p = c.segmentStart(static_cast<std::size_t>(s)); p < segment.end; ++p) {
        const char16_t unit = c.text[static_cast<std::size_t>(p)];
        // A picture takes one position in the text. A literal "<" is kept as a special character
        // there and is turned back for the comparison.
        if (c.pictureAt(p) != nullptr) cell += u"[picture]";
        else cell += unit == kLiteralLessThan ? u'<' : unit;
      }
      // The explicit clear is needed because a moved-from string has no specified content.
      if (segment.mark == SegmentEnd::Cell) cells.push_back(std::move(cell)), cell.clear();
    }
  }
  return rows;
}

// Holds pointers into its own members, so a copy would still refer to the original plan. Accounts
// and categories are in std::list, which keeps their addresses valid when a test adds more.
class ReportPlan {
 public:
  ReportPlan() {
    util.settings = settings.get();
    util.setLocaleProvider(std::make_shared<FixedLocaleProvider>("en-US"));
    // The key is the code given to EUR below, so 12.5 dollars become 12.5 * 4 = 50 euros.
    rates.set(48, 4.0f);  // four euros for a dollar
    project.rateTable = &rates;
    project.planName = u"Family plan";
    addCurrency(48, u"EUR", u"\u20AC");
    addCurrency(144, u"USD", u"$");
    project.setBaseCurrencyByCode(u"EUR");
    CMonth& month = months.emplace_back();
    month.setMonth(u"January", 0, 1, 2025, 0);
    month.buildDays();
    project.startDate = CTime(2025, 1, 1, 0, 0, 0);
    // Ends at the last second, so that transactions of January 31 still fall into the period.
    project.finishDate = CTime(2025, 1, 31, 23, 59, 59);

    main = &addAccount(1, u"Main", u"EUR", true);
    travel = &addAccount(2, u"Travel {USD}", u"USD", true);
    hidden = &addAccount(3, u"Hidden", u"EUR", false);

    salary = &categories.emplace_back();
    salary->id = 100;
    salary->name = u"Salary";
    salary->type = 0;
    bonus = &addChild(*salary, 101, u"Bonus");
    food = &categories.emplace_back();
    food->id = 200;
    food->name = u"Food";
    food->type = 1;
    groceries = &addChild(*food, 201, u"Groceries");
    // The first entry has no category, so code that walks the filter has to expect a null pointer.
    // Bonus and Groceries have no entry of their own.
    categoryFilter.push_back({nullptr, true});
    categoryFilter.push_back({salary, true});
    categoryFilter.push_back({food, true});

    calculator.init(&months, &accounts, &categories, &project, &accountFilter);
    builder.settings = settings.get();
    builder.accountFilter = &accountFilter;
    builder.months = &months;
    builder.categories = &categories;
    builder.accounts = &accounts;
    builder.categoryFilter = &categoryFilter;
    builder.project = &project;
    builder.calculator = &calculator;
    builder.richEdit = &preview;
    builder.appFolder = sourceFolder();
  }

  // The day counts from 1 and must exist in January, since the iterator is advanced without a
  // check. The account must not be null. Type 0 is income and type 1 is expense; the returned
  // reference lets a test change further fields.
  CTransaction& add(int day, const std::u16string& name, int type, CAccount* account, double amount,
                    CCategory* category = nullptr, int targetId = -1, bool approved = false) {
    CDay& onDay = *std::next(months.front().days.begin(), day - 1);
    CTransaction& t = onDay.transactions.emplace_back();
    t.id = ++lastId_;
    t.name = name;
    t.type = static_cast<int8_t>(type);
    t.account = account;
    t.accountId = account->id;
    t.amount = amount;
    t.category = category;
    t.targetAccountId = targetId;
    // A negative id means no target account. Otherwise the account must have been added before, as
    // it is looked up right here.
    t.targetAccount = targetId >= 0 ? CUtilFuncs::findAccountById(targetId, accounts) : nullptr;
    t.isChecked = approved;
    return t;
  }

  // Uses the same formatter that the builder was given, so expected amounts follow its separators
  // and symbol position.
  std::u16string money(double amount) const { return util.currencyTextWithSymbol(amount, u"\u20AC", -1); }

  // Declared first, so the time zone is pinned before the other members are constructed and is
  // released after they are gone. In the same way language and util must stand above the builder,
  // which takes their addresses.
  PinnedTimeZone zone{"Europe/Berlin"};
  CLanguage language;
  std::unique_ptr<CSettings> settings = reportSettings();
  CUtilFuncs util{&language};
  FakeRateTable rates;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  AccountFilterList accountFilter;
  CategoryFilterList categoryFilter;
  CProjectCalculator calculator;
  RichTextDocument preview;
  CReportBuilder builder{&language, &util};
  CAccount* main = nullptr;
  CAccount* travel = nullptr;
  CAccount* hidden = nullptr;
  CCategory* salary = nullptr;
  CCategory* bonus = nullptr;
  CCategory* food = nullptr;
  CCategory* groceries = nullptr;

 private:
  void addCurrency(int code, const char16_t* codeStr, const char16_t* symbol) {
    CCurrencyInfo& currency = project.currencies.emplace_back();
    currency.code = code;
    currency.codeStr = codeStr;
    currency.symbol = symbol;
    currency.inProject = true;
  }

  // The currency is looked up by its code, so addCurrency must have run for it. The account is
  // entered in the filter even when it is excluded.
  CAccount& addAccount(int id, const std::u16string& name, const char16_t* code, bool included) {
    CAccount& account = accounts.emplace_back();
    account.id = id;
    account.name = name;
    account.currency = project.findCurrencyByCode(code);
    accountFilter.push_back({&account, included});
    return account;
  }

  int lastId_ = 0;
};

}  // namespace fintrel::test
