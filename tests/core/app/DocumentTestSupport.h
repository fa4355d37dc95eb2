#pragma once
// A document in fresh temporary user folders, with a fixed clock, a fixed locale and a user
// interface and dialogs that answer from a script, for the document's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "EditAftermath.h"
#include "FakeClipboard.h"
#include "PinnedTimeZone.h"
#include "ScriptedDialogHost.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "core/app/CFintrelDoc.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CSettings.h"
#include "core/services/Clock.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/workfiles/WorkingArea.h"

namespace fintrel::test {

inline std::string utf8(const std::u16string& text) { return utf16ToUtf8(text); }

// The names of the plan's transactions in the order of its days.
inline std::vector<std::string> transactionNames(CFintrelDoc& doc) {
  std::vector<std::string> names;
  for (CMonth& month : *doc.months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions) names.push_back(utf8(t.name));
  return names;
}

// The transactions of the months as sorted "id:name:day" rows, ":amount" added when asked.
inline std::vector<std::string> transactionRows(std::list<CMonth>& months, bool withAmount = false) {
  std::vector<std::string> rows;
  for (CMonth& month : months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions)
        rows.push_back(std::to_string(t.id) + ":" + utf8(t.name) + ":" + std::to_string(day.date.day) +
                       (withAmount ? ":" + std::to_string(t.amount) : std::string()));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Rows of the months as a fresh load of the document's database sees them.
inline std::vector<std::string> storedRows(CFintrelDoc& doc,
                                           const std::function<std::vector<std::string>(std::list<CMonth>&)>& rowsOf) {
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  doc.manager.buildMonthList(doc.project->startDate, doc.project->finishDate, months);
  doc.manager.loadAccounts(accounts, *doc.project);
  doc.manager.loadCategories(categories);
  doc.manager.loadTransactions(months, accounts, categories);
  std::vector<std::string> rows = rowsOf(months);
  for (CAccount& account : accounts) account.releaseBalanceHistory();
  return rows;
}

// The transactionRows of the document's database.
inline std::vector<std::string> storedTransactionRows(CFintrelDoc& doc, bool withAmount = false) {
  return storedRows(doc, [withAmount](std::list<CMonth>& months) { return transactionRows(months, withAmount); });
}

// Inserts an expense of 25 at 09:00 from the first account on a day of the plan, recording it in
// the step.
inline void insertTransaction(CFintrelDoc& doc, const std::u16string& name, CJournalPair& step, int year, int month,
                              int day) {
  doc.manager.insertTransaction(doc.findDay(year, month, day), CTime(year, month, day, 9, 0, 0), name, 1,
                                &doc.accounts.front(), nullptr, nullptr, 25.0, nullptr, false, u"", doc.months, 0,
                                step.undoScript, step.redoScript, true);
}

// Local seconds of a moment in the pinned zone.
inline int64_t localSeconds(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second).getTime();
}

// Temporary folders (with the plans and backup folders), Berlin time, a clock at 15 March 2024
// 10:00, English settings of an en-US locale and the window state; makeDocument builds documents.
class DocumentEnvironment {
 public:
  DocumentEnvironment()
      : clock(localSeconds(2024, 3, 15)), clockGuard(clock), settings(sources()), appDefaultsObject() {
    std::filesystem::create_directories(plansFolder());
    std::filesystem::create_directories(backupFolder());
  }

  static SettingsSources sources() {
    SettingsSources s;
    s.locale = std::make_shared<FixedLocaleProvider>("en-US");
    s.systemProxy = [] { return SystemProxyValues{}; };
    return s;
  }

  std::unique_ptr<CFintrelDoc> makeDocument(std::u16string commandLineFile = {},
                                            std::function<void(int)> setLanguage = {}) {
    CFintrelDoc::Environment environment;
    environment.settings = &settings;
    environment.appDefaults = &appDefaultsObject;
    environment.ui = &ui;
    environment.dialogs = &dialogs;
    environment.clipboard = &clipboard;
    environment.commandLineFile = std::move(commandLineFile);
    environment.setLanguage = std::move(setLanguage);
    return std::make_unique<CFintrelDoc>(std::move(environment));
  }

  std::filesystem::path plansFolder() const { return pathFromText(getPlansFolder()); }
  std::filesystem::path backupFolder() const { return pathFromText(getBackupFolder()); }
  std::filesystem::path workingFolder() const { return privateTempFolderPath(); }
  std::filesystem::path planFile(const std::string& name) const { return plansFolder() / (name + ".fintrel"); }
  std::u16string planPath(const std::string& name) const { return pathText(planFile(name)); }

  // Files in the run folders of both private folders (the decrypted working copies of open
  // plans), without the lock files of runs and plans.
  std::vector<std::string> workingFiles() const {
    std::vector<std::string> names;
    for (const std::filesystem::path& folder : WorkingArea::privateFolders()) {
      std::error_code ec;
      for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        const bool lock = name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
        if (it->is_regular_file(kind) && !lock) names.push_back(name);
      }
    }
    return names;
  }

  PinnedTimeZone zone{"Europe/Berlin"};
  TemporaryUserFolders folders;
  FixedClock clock;
  ScopedClock clockGuard;
  CSettings settings;
  CAppDefaults appDefaultsObject;
  ScriptedUi ui;
  ScriptedDialogHost dialogs;
  FakeClipboard clipboard;
};

}  // namespace fintrel::test
