// Outside bytes as a legacy archive project: the whole-file reader either reads it or refuses it
// as damaged or of another kind, never reading past the bytes, and the archive's own reads keep
// within the buffer whatever the lengths and counts in it say. A file that reads and covers a
// short period is converted as well (into a database in memory): whatever ids, types, codes and
// texts it holds, the conversion completes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <list>

#include "FuzzUserFolders.h"
#include "core/model/AccountFilter.h"
#include "core/model/CBudgetError.h"
#include "core/model/CProjectCalculator.h"
#include "core/services/CLanguage.h"
#include "core/services/LegacyArchive.h"
#include "core/database/CManager.h"
#include "core/legacy/LegacyProjectArchive.h"
#include "core/legacy/LegacyProjectConverter.h"

namespace {

// Plans of a few years only: the month list and every account's history grow with the period.
bool smallEnough(const fintrel::LegacyProject& project) {
  const CTime& start = project.header.startDate;
  const CTime& finish = project.header.finishDate;
  const long long months = (finish.getYear() - start.getYear()) * 12LL + (finish.getMonth() - start.getMonth());
  return months >= 0 && months <= 36 && project.accounts.size() <= 64;
}

void convert(fintrel::LegacyProject& legacy) {
  CManager manager;
  manager.createProjectDatabase(u":memory:");
  CProject project;
  std::list<CMonth> months;
  std::list<CCategory> categories;
  std::list<CAccount> accounts;
  std::list<CReportInfo> reports;
  std::list<CCurrencyInfo> currencies;
  fintrel::AccountFilterList filter;
  CProjectCalculator engine;
  engine.init(&months, &accounts, &categories, &project, &filter);
  manager.calculator = &engine;

  fintrel::LegacyConversionTarget target;
  target.manager = &manager;
  target.project = &project;
  target.months = &months;
  target.categories = &categories;
  target.accounts = &accounts;
  target.reports = &reports;
  target.budgetErrors = &engine.budgetErrors;
  target.ignoredBudgetErrors = &engine.ignoredBudgetErrors;
  target.currencyList = &currencies;
  target.settingsCurrencyCode = u"EUR";
  target.language = &languageObject();
  const fintrel::LegacyConversionResult result = fintrel::convertLegacyProject(legacy, target);
  if (result.skippedTransactions < 0 || project.baseCurrency == nullptr) std::abort();

  // The plan is whole: the balance pass and the budget check run over it.
  for (CAccount& account : accounts) filter.push_back({&account, true});
  engine.recalculate(false);
  engine.runBudgetCheck({}, &months);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  // The reader decodes 8-bit texts with the code page in force; pin it for reproducible runs.
  ::setenv("FINTREL_ANSI_CODEPAGE", "1252", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copied, so that the sanitizer sees a read one byte past the input.
  const std::string bytes(fintrel::fuzz::inputBytes(data, size));

  fintrel::LegacyProject project;
  std::string error;
  switch (fintrel::readLegacyProjectArchive(bytes, project, &error)) {
    case fintrel::LegacyReadStatus::Ok:
      if (project.version < 0 || project.version > 3) std::abort();
      if (project.hasEmbeddedRateTable()) {
        if (project.zipOffset + project.zipSize != bytes.size()) std::abort();
      } else if (project.zipSize != 0) {
        std::abort();
      }
      if (project.version < 3 && !project.overruns.empty()) std::abort();
      for (const CMonth& month : project.months)
        for (const CDay& day : month.days)
          if (day.date.year != month.year || day.date.month != month.month) std::abort();
      if (fintrel::checkLegacyProject(project) && smallEnough(project)) convert(project);
      break;
    case fintrel::LegacyReadStatus::UnknownTag:
      break;
    case fintrel::LegacyReadStatus::Damaged:
      if (error.empty()) std::abort();
      break;
  }

  // The primitive reads on their own: texts and counts until the bytes run out.
  fintrel::LegacyArchive archive(bytes);
  try {
    for (int i = 0; i < 64; ++i) {
      const std::size_t before = archive.remaining();
      switch (i % 4) {
        case 0:
          (void)archive.readText();
          break;
        case 1:
          (void)archive.readCount(static_cast<std::size_t>(i % 7));
          break;
        case 2:
          archive.skipText();
          break;
        default:
          (void)archive.readLength64();
          break;
      }
      if (archive.remaining() > before || archive.position() > bytes.size()) std::abort();
    }
  } catch (const fintrel::LegacyArchiveError&) {
  }
  return 0;
}
