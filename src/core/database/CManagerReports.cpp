/*
 * Keeps a caller's list of report definitions, the reports table and a pair of journal scripts in
 * step. A new definition passes from addReport to insertReport, which gives it an id, puts it in
 * the list, writes its row and then adds the records; a failed write takes the list element out
 * again. Deletion goes the other way round, row first and memory last. Both directions put the
 * same payload into the scripts under opposite codes, dr against cr. The lookups hand out pointers
 * into the caller's list.
 */
#include <string>
#include <vector>

#include "core/model/CReportInfo.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::addJournalRecords;
using fintrel::executeSql;
using fintrel::integerText16;

namespace {

// Whitespace between SQL tokens, never inside a quoted value, so it does not change what a
// statement stores.
constexpr std::u16string_view kSevenTabs = u"\t\t\t\t\t\t\t";

// A semicolon follows each id, the last one included: {3, 7} becomes "3;7;", and no ids give an
// empty text.
std::u16string idColumnText(const std::vector<int32_t>& ids) {
  std::u16string text;
  for (int32_t id : ids) {
    text += integerText16(id);
    text += u';';
  }
  return text;
}

std::u16string_view flagText(bool flag) { return flag ? u"1" : u"0"; }

// After the last definition of the first run of the type, else the end.
std::list<CReportInfo>::iterator placeForType(std::list<CReportInfo>& reports, int reportType) {
  // With types 1, 1, 2, 1 and reportType 1 the result is the place before the 2, so the later 1 is
  // not reached. A type not in the list runs both loops to the end.
  auto it = reports.begin();
  while (it != reports.end() && it->reportType != reportType) ++it;
  while (it != reports.end() && it->reportType == reportType) ++it;
  return it;
}

}  // namespace

// The id inside the given report is ignored, since insertReport chooses a new one; callers must go
// by the returned id.
int CManager::addReport(std::list<CReportInfo>& reports, const CReportInfo& report, std::u16string& undoScript,
                        std::u16string& redoScript, bool write) {
  return insertReport(undoScript, redoScript, reports, report.name, report.reportType, report.rangeType, report.start,
                      report.finish, &report.accountsId, &report.categoriesId, report.reportOwner,
                      report.isAllAccounts, report.isAllCategories, report.isTransactions, write);
}

// With write false the list and the scripts still change but no row is written. A null id vector
// counts as an empty one.
int CManager::insertReport(std::u16string& undoScript, std::u16string& redoScript, std::list<CReportInfo>& reports,
                           std::u16string_view name, int reportType, int rangeType, CTime start, CTime finish,
                           const std::vector<int32_t>* accountIds, const std::vector<int32_t>* categoryIds,
                           int owner, bool isAllAccounts, bool isAllCategories, bool isTransactions, bool write) {
  CReportInfo report;
  report.id = getMaxReportId() + 1;
  report.name = std::u16string(name);
  report.reportType = reportType;
  report.rangeType = rangeType;
  report.start = start;
  report.finish = finish;
  if (accountIds != nullptr) report.accountsId = *accountIds;
  if (categoryIds != nullptr) report.categoriesId = *categoryIds;
  report.reportOwner = owner;
  report.isAllAccounts = isAllAccounts;
  report.isAllCategories = isAllCategories;
  report.isTransactions = isTransactions;

  // List iterators survive other insertions and removals, so the rollback below can erase exactly
  // this element.
  const auto inserted = reports.insert(placeForType(reports, reportType), report);
  if (write) {
    // Declared before the transaction and so destroyed after it: on failure the database is rolled
    // back first, then the list.
    fintrel::WriteRollback rollback;
    rollback.onFailure([&reports, inserted]() { reports.erase(inserted); });
    // A transaction left open here would make every later edit fail, so it rolls back on its own.
    fintrel::SqlTransaction transaction(database);
    std::u16string statement = u"insert into reports (";
    statement += kSevenTabs;
    statement += u"id, name, reportType, ";
    statement += kSevenTabs;
    statement += u"rangeType, reportOwner, startDate, finishDate, ";
    statement += kSevenTabs;
    statement += u"isAllAccounts, isAllCategories, accountsId, categoriesId, isTransactions) ";
    statement += kSevenTabs;
    statement += u"values ('" + integerText16(report.id) + u"', '" + escapeSqlText(report.name) + u"', '" +
                 integerText16(report.reportType) + u"', ";
    statement += kSevenTabs;
    statement += u"'" + integerText16(report.rangeType) + u"', '" + integerText16(report.reportOwner) + u"', '" +
                 fintrel::dateNumberText(report.start) + u"', '" + fintrel::dateNumberText(report.finish) + u"', ";
    statement += kSevenTabs;
    statement += u"'";
    statement += flagText(report.isAllAccounts);
    statement += u"', '";
    statement += flagText(report.isAllCategories);
    statement += u"', '" + idColumnText(report.accountsId) + u"', '" + idColumnText(report.categoriesId) + u"', ";
    statement += kSevenTabs;
    statement += u"'";
    statement += flagText(report.isTransactions);
    statement += u"')";
    executeSql(database, statement);
    // The commit comes before done(), so a commit that throws still takes the report out of the
    // list.
    transaction.commit();
    rollback.done();
  }
  // Reached only after a successful write, so a failed one leaves both scripts untouched.
  const std::u16string payload = report.journalText();
  addJournalRecords(undoScript, redoScript, u"dr " + payload, u"cr " + payload);
  return report.id;
}

// Deletes the first report with this name; others of the same name stay. An unknown name changes
// nothing.
void CManager::deleteReport(std::list<CReportInfo>& reports, std::u16string_view name, std::u16string& undoScript,
                            std::u16string& redoScript) {
  auto it = reports.begin();
  while (it != reports.end() && it->name != name) ++it;
  if (it == reports.end()) return;
  executeSql(database, u"delete from reports where id='" + integerText16(it->id) + u"'");
  // The payload is read from the element, so it has to be built before the erase.
  const std::u16string payload = it->journalText();
  addJournalRecords(undoScript, redoScript, u"cr " + payload, u"dr " + payload);
  reports.erase(it);
}

void CManager::deleteReportsByName(std::list<CReportInfo>& reports) {
  // The names are taken first: every delete changes the list being walked.
  std::vector<std::u16string> names;
  // A name held by two reports is listed twice, and each pass deletes one of them.
  for (const CReportInfo& report : reports) names.push_back(report.name);
  std::list<CReportInfo> before = reports;
  fintrel::WriteRollback rollback;
  // After a failure the list holds copies, so pointers to its earlier elements no longer point
  // into it.
  rollback.onFailure([&reports, &before]() { reports.swap(before); });
  // Spans all the deletes, so that either every row goes or none does.
  fintrel::SqlSavepoint savepoint(database);
  for (const std::u16string& name : names) {
    // These scripts are dropped after each pass, so this bulk delete leaves no undo or redo
    // records for the caller.
    std::u16string undoScratch, redoScratch;
    deleteReport(reports, name, undoScratch, redoScratch);
  }
  savepoint.release();
  rollback.done();
  reports.clear();
}

// The pointer stays valid until that element is erased, whatever else the list gains or loses.
CReportInfo* CManager::findReportById(std::list<CReportInfo>& reports, int id) {
  for (CReportInfo& report : reports)
    if (report.id == id) return &report;
  return nullptr;
}

CReportInfo* CManager::findReportByName(std::list<CReportInfo>& reports, std::u16string_view name) {
  for (CReportInfo& report : reports)
    if (report.name == name) return &report;
  return nullptr;
}

// Where several reports share owner and type, the first in list order wins.
CReportInfo* CManager::findReportByOwnerAndType(std::list<CReportInfo>& reports, int owner, int reportType) {
  for (CReportInfo& report : reports)
    if (report.reportOwner == owner && report.reportType == reportType) return &report;
  return nullptr;
}
