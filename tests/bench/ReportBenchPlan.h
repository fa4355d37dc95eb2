#pragma once
// The big plan with a report builder over it: every account and category in the report, every
// other transaction approved (so the report carries check marks), the templates and pictures of
// the program folder beside the benchmark program.

#include <memory>
#include <string>

#include "PlanGenerator.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/RichTextDocument.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace fintrel::bench {

struct ReportBenchPlan {
  explicit ReportBenchPlan(double scale) {
    SettingsSources sources;
    sources.locale = std::make_shared<FixedLocaleProvider>("en-US");
    sources.systemProxy = [] { return SystemProxyValues{}; };
    settings = std::make_unique<CSettings>(std::move(sources));
    utilFuncs.settings = settings.get();
    utilFuncs.setLocaleProvider(std::make_shared<FixedLocaleProvider>("en-US"));
    plan = std::make_unique<GeneratedPlan>(PlanSize{}.scaledFromEnvironment(scale));
    for (CMonth& month : plan->months)
      for (CDay& day : month.days)
        for (CTransaction& t : day.transactions) t.isChecked = t.id % 2 == 0;
    for (AccountFilterEntry& entry : plan->filter) entry.included = true;
    categoryFilter.push_back({nullptr, true});
    for (CCategory& category : plan->categories) categoryFilter.push_back({&category, true});
    plan->attach(calculator);
    builder.settings = settings.get();
    builder.accountFilter = &plan->filter;
    builder.months = &plan->months;
    builder.categories = &plan->categories;
    builder.accounts = &plan->accounts;
    builder.categoryFilter = &categoryFilter;
    builder.project = &plan->project;
    builder.calculator = &calculator;
    builder.richEdit = &document;
  }

  // Builds the transactions report of [start, finish] into the document; the RTF's length.
  std::size_t build(CTime start, CTime finish) {
    return builder.buildReport(CReportBuilder::Transactions, start, finish, &plan->months, false).size();
  }

  CLanguage language;
  CUtilFuncs utilFuncs{&language};
  std::unique_ptr<CSettings> settings;
  std::unique_ptr<GeneratedPlan> plan;
  CategoryFilterList categoryFilter;
  CProjectCalculator calculator;
  RichTextDocument document;
  CReportBuilder builder{&language, &utilFuncs};
};

}  // namespace fintrel::bench
