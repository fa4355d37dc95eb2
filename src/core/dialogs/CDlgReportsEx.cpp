/*
 * Turns a chosen report definition and the dialog's period, accounts and categories into a
 * previewed report, which can be saved to a file or kept as a new definition. OnInitDialog
 * connects plan, calculator, builder and history; choosing a definition sets marks and dates, then
 * update copies the row marks into the two filters and has the builder fill the preview. Builder
 * and calculator are given the addresses of these members, so the filters are changed in place.
 * Definition edits go through the history, whose reload callback rebinds the dialog to the new
 * objects.
 */
#include "core/dialogs/CDlgReportsEx.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "core/dialogs/CNewReportDlg.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CReportInfo.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextPieces.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kTextCaption = 177;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextTransfer = 61;
constexpr int kTextDetailsHide = 69;
constexpr int kTextDetailsShow = 70;
constexpr int kTextConfirmDelete = 221;

// The period items in list order: language text and saved rangeType.
struct PeriodText {
  int text;
  int rangeType;
};
// The order is that of the shown list; YearToDate has to stay last, because fillPeriodList
// preselects the last item.
constexpr PeriodText kPeriodTexts[] = {
    {66, CDlgReportsEx::CurrentPlan},   {65, CDlgReportsEx::CurrentYear},  {67, CDlgReportsEx::PreviousMonth},
    {68, CDlgReportsEx::CurrentMonth},  {137, CDlgReportsEx::Custom},      {188, CDlgReportsEx::MonthToDate},
    {189, CDlgReportsEx::YearToDate},
};

// The list text of a definition without the marker of a user one.
std::u16string withoutUserPrefix(const std::u16string& text) {
  // Only a longer text is cut, so a text that is just the marker is returned whole instead of
  // empty.
  if (text.size() > CDlgReportsEx::userPrefix.size() && text.starts_with(CDlgReportsEx::userPrefix))
    return text.substr(CDlgReportsEx::userPrefix.size());
  return text;
}

// Saved report type to builder kind, and whether the category list offers the transfer row.
struct TypeKind {
  int kind;
  bool transferRow;
};
// The saved report type is the index here, so the rows must keep their places: type 3 gives
// IncomeExpense without the transfer row.
constexpr TypeKind kTypeKinds[] = {
    {CReportBuilder::Summary, true},        {CReportBuilder::Accounts, true},
    {CReportBuilder::Budget, true},         {CReportBuilder::IncomeExpense, false},
    {CReportBuilder::SpendingByCategory, false}, {CReportBuilder::Transactions, true},
};

std::u16string fileNameSafe(std::u16string text) {
  for (char16_t& c : text)
    if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c == u':') c = u'-';
  return text;
}

}  // namespace

CDlgReportsEx::CDlgReportsEx(CLanguage* languageObject, CUtilFuncs* utilFuncsObject, fintrel::IUiServices* ui)
    : language(languageObject), utilFuncs(utilFuncsObject), builder(languageObject, utilFuncsObject), ui_(ui) {
  std::error_code error;
  // The error overload gives an empty path when the working folder cannot be read, and
  // resetLogFile refuses an empty path.
  resetLogFile(std::filesystem::current_path(error));
}

void CDlgReportsEx::resetLogFile(const std::filesystem::path& folder) {
  // The log only ever says that a reports dialog was opened; a failure here changes nothing.
  std::error_code error;
  const std::filesystem::path log = folder / "000log.txt";
  // A log is renewed only where one exists already; none is created in a folder without it.
  if (folder.empty() || !std::filesystem::exists(log, error)) return;
  std::filesystem::remove(log, error);
  std::ofstream out(log, std::ios::binary | std::ios::trunc);
  out << "START";
}

std::u16string CDlgReportsEx::text(int index) const { return language->currentTexts(index); }

std::u16string CDlgReportsEx::columnTitle(int index) const { return index < 0 ? u" " : text(index); }

void CDlgReportsEx::tell(const std::u16string& message) const {
  if (ui_ != nullptr)
    ui_->showMessage(message, text(kTextCaption), fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
}

CTime CDlgReportsEx::dateFromYyyymmdd(int value) {
  // For 20240315 the divisions give year 2024, month 202403 % 100 = 3 and day 15.
  return CTime(value / 10000, value / 100 % 100, value % 100, 0, 0, 0);
}

int CDlgReportsEx::yyyymmddFromDate(CTime time) {
  return CDateParts(time.getYear(), time.getMonth(), time.getDay()).toInt();
}

void CDlgReportsEx::OnInitDialog() {
  try {
    if (appDefaults != nullptr) {
      reportName = appDefaults->reportName;
      reportPeriod = appDefaults->reportPeriod;
      reportFrom = appDefaults->reportFrom;
      reportTo = appDefaults->reportTo;
      reportTansactions = appDefaults->reportTansactions;
      reportShortView = appDefaults->reportShortView;
    }
    shortView = reportShortView != 0;
    builder.settings = settings;
    builder.appFolder = appFolder;

    accountRows.clear();
    if (accounts != nullptr)
      for (CAccount& account : *accounts) accountRows.push_back({&account, true});
    categoryFilter.clear();
    // The entry without a category stands for transfers and sits at position 0, which reattach
    // relies on; fillCategoryList and readListChecks give it the id -1.
    categoryFilter.push_back({nullptr, true});
    if (categories != nullptr)
      for (CCategory& category : *categories) categoryFilter.push_back({&category, true});

    showTransferRow = true;
    accountFilter.clear();
    if (documentAccountFilter != nullptr) accountFilter = *documentAccountFilter;
    // The account rows were just made checked, so the matching entries of the copied account
    // filter start as included, whatever the document's filter held.
    readListChecks();
    fillCategoryList();

    fillPeriodList();
    onPeriodChanged();

    calculator.init(months, accounts, categories, project, &accountFilter);
    // The callback holds this object's address, so the dialog must stay where it is while the
    // history can call it.
    history.onModelReloaded = [this] { reattach(); };
    history.targets.manager = manager;
    history.targets.months = months;
    history.targets.accounts = accounts;
    history.targets.categories = categories;
    history.targets.project = project;
    history.targets.settings = settings;
    history.targets.document = document;
    history.targets.reports = reportList;
    builder.accountFilter = &accountFilter;
    builder.months = months;
    builder.categories = categories;
    builder.accounts = accounts;
    builder.categoryFilter = &categoryFilter;
    builder.project = project;
    builder.calculator = &calculator;
    builder.richEdit = &preview;
    builder.manager = manager;
    builder.chartRenderer = chartRenderer;
    if (project != nullptr) {
      builder.periodStart = project->startDate;
      builder.periodFinish = project->finishDate;
    }

    fillReportList(std::u16string());
    // The first definition is the choice when no saved name is found; selectReport leaves it as it
    // is without a match.
    if (!reportItems.empty()) reportChoice = 0;

    if (!reportName.empty()) selectReport(reportName);
    // A saved number up to 20000000, such as 0, is taken as no date and keeps the picker as the
    // period set it.
    if (reportFrom > 20000000) pickerStart = dateFromYyyymmdd(reportFrom);
    if (reportTo > 20000000) pickerFinish = dateFromYyyymmdd(reportTo);
    if (!reportPeriod.empty()) {
      for (std::size_t i = 0; i < periodItems.size(); ++i)
        if (periodItems[i].text == reportPeriod) periodChoice = static_cast<int>(i);
    }

    // shortView was just loaded from the saved flag, so this call writes the same flag back and
    // leaves shortView as its opposite: a saved 1 gives reportShortView 1 and shortView false.
    onToggleDetails();
    // initialised is still false on a first opening, so the definition sets marks and dates
    // without a build, and the wait page is what the dialog opens with.
    onReportChanged();
    showPleaseWait();
  } catch (const std::exception&) {
    // The dialog opens with what was set up so far.
  }
  // Set after a failure too, so that a later choice updates the preview.
  initialised = true;
}

// Called by the history through onModelReloaded. Rows and filter hold pointers to the old accounts
// and categories, so they are rebuilt before anything else can use them.
void CDlgReportsEx::reattach() {
  // The plan was read again after a failed action: same accounts and categories in the same
  // order, new objects. The marks are carried over by position.
  std::vector<bool> accountChecks;
  for (const AccountRow& row : accountRows) accountChecks.push_back(row.checked);
  std::vector<bool> categoryMarks;
  for (const fintrel::CategoryFilterEntry& entry : categoryFilter) categoryMarks.push_back(entry.included);
  accountRows.clear();
  if (accounts != nullptr)
    for (CAccount& account : *accounts) {
      const std::size_t at = accountRows.size();
      accountRows.push_back({&account, at < accountChecks.size() ? accountChecks[at] : true});
    }
  categoryFilter.clear();
  // Position 0 is the transfer entry, so the first category takes mark 1, the filter's size before
  // it is added. A position without an old mark counts as included.
  categoryFilter.push_back({nullptr, categoryMarks.empty() || categoryMarks.front()});
  if (categories != nullptr)
    for (CCategory& category : *categories)
      categoryFilter.push_back(
          {&category, categoryFilter.size() < categoryMarks.size() ? categoryMarks[categoryFilter.size()] : true});
  accountFilter.clear();
  if (documentAccountFilter != nullptr) accountFilter = *documentAccountFilter;
  calculator.init(months, accounts, categories, project, &accountFilter);
  // Equal inputs would not prove that the preview matches the reloaded plan, so the next update
  // has to build.
  shownBuild_.reset();
  fillCategoryList();
  readListChecks();
}

void CDlgReportsEx::fillPeriodList() {
  periodItems.clear();
  const CTime now = CTime::getCurrentTime();
  // The previous month is offered only if the plan holds it; without a manager or months it is
  // left out.
  const bool previousHeld = manager != nullptr && months != nullptr &&
                            manager->findPreviousMonth(*months, now.getYear(), now.getMonth()) != nullptr;
  for (const PeriodText& item : kPeriodTexts) {
    if (item.rangeType == PreviousMonth && !previousHeld) continue;
    periodItems.push_back({text(item.text), item.rangeType});
  }
  // Only PreviousMonth can be skipped, so the last item is the same either way: index 6, or 5
  // without it.
  periodChoice = static_cast<int>(periodItems.size()) - 1;  // Year to Date
}

void CDlgReportsEx::setPeriodDates(int rangeType) {
  const CTime now = CTime::getCurrentTime();
  const int year = now.getYear();
  const int month = now.getMonth();
  const auto monthEnd = [this](int y, int m) {
    return CTime(y, m, utilFuncs->lastDayOfMonth(y, m), 23, 59, 59);
  };
  // The end of today rather than the present moment, so the whole current day lies within the
  // period.
  const CTime today(year, month, now.getDay(), 23, 59, 59);
  switch (rangeType) {
    case CurrentPlan:
      if (project == nullptr) return;
      pickerStart = project->startDate;
      pickerFinish = project->finishDate;
      break;
    case CurrentYear:
      pickerStart = CTime(year, 1, 1, 0, 0, 0);
      pickerFinish = CTime(year, 12, 31, 23, 59, 59);
      break;
    case PreviousMonth: {
      // In January 2025 this gives December 2024, so the pickers run from the 1st to the 31st of
      // December.
      const int y = month == 1 ? year - 1 : year;
      const int m = month == 1 ? 12 : month - 1;
      pickerStart = CTime(y, m, 1, 0, 0, 0);
      pickerFinish = monthEnd(y, m);
      break;
    }
    case CurrentMonth:
      pickerStart = CTime(year, month, 1, 0, 0, 0);
      pickerFinish = monthEnd(year, month);
      break;
    case MonthToDate:
      pickerStart = CTime(year, month, 1, 0, 0, 0);
      pickerFinish = today;
      break;
    case YearToDate:
      pickerStart = CTime(year, 1, 1, 0, 0, 0);
      pickerFinish = today;
      break;
    // Custom or an unlisted type leaves both pickers alone.
    default: return;
  }
}

void CDlgReportsEx::onPeriodChanged() {
  if (periodChoice < 0 || periodChoice >= static_cast<int>(periodItems.size())) return;
  const int rangeType = periodItems[static_cast<std::size_t>(periodChoice)].rangeType;
  // Custom keeps the dates of the former period as a starting point for editing; the other periods
  // set the dates and lock the pickers.
  if (rangeType == Custom) {
    pickersEnabled = true;
    return;
  }
  setPeriodDates(rangeType);
  pickersEnabled = false;
}

// With an empty name the list is left without a choice and the caller selects for itself. A name
// that is found goes on to onReportChanged, which may build the report.
void CDlgReportsEx::fillReportList(const std::u16string& nameToSelect) {
  reportItems.clear();
  reportChoice = -1;
  if (reportList != nullptr)
    for (const CReportInfo& report : *reportList)
      reportItems.push_back(report.reportOwner == 1 ? std::u16string(userPrefix) + report.name : report.name);
  if (nameToSelect.empty()) return;
  selectReport(nameToSelect);
  if (reportChoice >= 0) onReportChanged();
}

void CDlgReportsEx::selectReport(const std::u16string& name) {
  // The exact text first: a new definition is appended, so the list is not in name order and the
  // first item beginning with the name may be another one.
  const auto exact = std::find(reportItems.begin(), reportItems.end(), name);
  if (exact != reportItems.end()) {
    reportChoice = static_cast<int>(exact - reportItems.begin());
    return;
  }
  // The first item that begins with the name is the fallback; with none, the former choice stays.
  for (std::size_t i = 0; i < reportItems.size(); ++i) {
    if (reportItems[i].starts_with(name)) {
      reportChoice = static_cast<int>(i);
      return;
    }
  }
}

std::u16string CDlgReportsEx::reportText() const {
  if (reportChoice < 0 || reportChoice >= static_cast<int>(reportItems.size())) return std::u16string();
  return reportItems[static_cast<std::size_t>(reportChoice)];
}

std::u16string CDlgReportsEx::periodText() const {
  if (periodChoice < 0 || periodChoice >= static_cast<int>(periodItems.size())) return std::u16string();
  return periodItems[static_cast<std::size_t>(periodChoice)].text;
}

// Looks the definition up by name, not by list position, so the marker of a user definition has to
// be removed first.
CReportInfo* CDlgReportsEx::selectedDefinition() const {
  if (reportList == nullptr || manager == nullptr || reportChoice < 0) return nullptr;
  return manager->findReportByName(*reportList, withoutUserPrefix(reportText()));
}

void CDlgReportsEx::fillCategoryList() {
  categoryRows.clear();
  for (const fintrel::CategoryFilterEntry& entry : categoryFilter) {
    if (entry.category != nullptr) {
      categoryRows.push_back({entry.category->id, entry.category->name,
                              text(entry.category->type == 1 ? kTextExpense : kTextIncome), entry.included});
    } else if (showTransferRow) {
      // While this row is hidden, readListChecks finds no row with id -1, so the transfer entry
      // keeps the mark it has in the filter.
      categoryRows.push_back({-1, u"-", text(kTextTransfer), entry.included});
    }
  }
}

// The rows carry the marks shown in the lists, and the filters are what the builder reads. Marks
// are copied from rows to filters by id; a filter entry without a row is left unchanged.
void CDlgReportsEx::readListChecks() {
  for (const AccountRow& row : accountRows) {
    for (fintrel::AccountFilterEntry& entry : accountFilter)
      if (entry.account != nullptr && row.account != nullptr && entry.account->id == row.account->id)
        entry.included = row.checked;
  }
  for (const CategoryRow& row : categoryRows) {
    for (fintrel::CategoryFilterEntry& entry : categoryFilter) {
      const int id = entry.category != nullptr ? entry.category->id : -1;
      if (id == row.id) {
        entry.included = row.checked;
        break;
      }
    }
  }
}

void CDlgReportsEx::onReportChanged() {
  const CReportInfo* report = selectedDefinition();
  if (report == nullptr) return;
  includeTransactions = report->isTransactions;
  // By their places in kTypeKinds these are the Budget, IncomeExpense and SpendingByCategory
  // reports.
  includeEnabled = report->reportType >= 2 && report->reportType <= 4;
  const auto listed = [](const std::vector<std::int32_t>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  for (AccountRow& row : accountRows)
    row.checked = report->isAllAccounts || (row.account != nullptr && listed(report->accountsId, row.account->id));
  for (CategoryRow& row : categoryRows) row.checked = report->isAllCategories || listed(report->categoriesId, row.id);
  // Rows the list does not show (the transfer row) follow the definition too.
  for (fintrel::CategoryFilterEntry& entry : categoryFilter)
    entry.included =
        report->isAllCategories || listed(report->categoriesId, entry.category != nullptr ? entry.category->id : -1);

  // A period the list does not offer (4, or the previous month outside the plan) shows as Custom
  // with the definition's own dates rather than leaving the old period in place.
  int item = -1;
  for (std::size_t i = 0; i < periodItems.size(); ++i)
    if (periodItems[i].rangeType == report->rangeType) item = static_cast<int>(i);
  if (item < 0 || report->rangeType == Custom) {
    for (std::size_t i = 0; i < periodItems.size(); ++i)
      if (periodItems[i].rangeType == Custom) item = static_cast<int>(i);
    pickerStart = report->start;
    pickerFinish = report->finish;
  }
  periodChoice = item;
  deleteEnabled = report->reportOwner != 0;
  // A missing period shown as Custom takes the second branch, where onPeriodChanged sees the
  // Custom item, enables the pickers and keeps the dates set above.
  if (report->rangeType == Custom)
    pickersEnabled = true;
  else
    onPeriodChanged();
  // While the dialog is being set up only the controls change; afterwards a choice also updates
  // the preview, unless the same build is shown already.
  if (initialised) update(true);
}

void CDlgReportsEx::showPleaseWait() {
  std::u16string page = builder.readTemplateFile(appFolder + u"Resources/Templates/plswait.rtf");
  page = builder.rtfLanguageHeader(builder.replaceTextPlaceholders(page));
  // A page the preview rejects is replaced by empty text, so the old report does not stay visible.
  try {
    preview.setRtfText(page);
  } catch (const std::exception&) {
    preview.setRtfText(std::u16string());
  }
  shownBuild_.reset();
  ++previewGeneration;
}

// Collects what update compares to decide whether the shown report still fits. The marks are
// listed in filter order, so they compare by position.
CDlgReportsEx::BuildInputs CDlgReportsEx::buildInputs() const {
  BuildInputs inputs;
  inputs.kind = builderKind;
  inputs.start = pickerStart.getTime();
  inputs.finish = pickerFinish.getTime();
  inputs.includeTransactions = includeTransactions;
  for (const fintrel::AccountFilterEntry& entry : accountFilter) inputs.accounts.push_back(entry.included);
  for (const fintrel::CategoryFilterEntry& entry : categoryFilter) inputs.categories.push_back(entry.included);
  // Reports show today's date.
  inputs.today = yyyymmddFromDate(CTime::getCurrentTime());
  return inputs;
}

void CDlgReportsEx::onUpdate() { update(false); }

// With keepShown a report already built from equal inputs stays; onUpdate passes false to force a
// build.
void CDlgReportsEx::update(bool keepShown) {
  const CReportInfo* report = selectedDefinition();
  if (report == nullptr) {
    showPleaseWait();
    return;
  }
  if (report->reportType >= 0 && report->reportType < static_cast<int>(std::size(kTypeKinds))) {
    const TypeKind& typeKind = kTypeKinds[report->reportType];
    showTransferRow = typeKind.transferRow;
    builderKind = typeKind.kind;
    // The first read saves the marks of the present rows in the filter before fillCategoryList
    // rebuilds the rows from it for the new type; in the other order the latest clicks would be
    // lost.
    readListChecks();
    fillCategoryList();
    readListChecks();
  } else {
    // A type outside the table leaves the lists alone and hands the builder -1.
    builderKind = -1;
  }
  // Choosing a definition whose report is shown already (the first one after an undo of a Save
  // As made from it) keeps the preview: a build of the whole plan takes far longer than the step.
  BuildInputs inputs = buildInputs();
  if (keepShown && shownBuild_ == inputs) return;
  // This also clears shownBuild_, so a build that throws leaves no record and choosing the same
  // report tries again.
  showPleaseWait();
  builder.richEdit = &preview;
  builder.settings = settings;
  builder.manager = manager;
  builder.chartRenderer = chartRenderer;
  try {
    builder.buildReport(builderKind, pickerStart, pickerFinish, months, includeTransactions);
    shownBuild_ = std::move(inputs);
  } catch (const std::exception&) {
    tell(fintrel::failureText(*language, std::current_exception()));
  }
  preview.setSelection(0, 0);
  ++previewGeneration;
}

std::u16string CDlgReportsEx::detailsCaption() const { return text(shortView ? kTextDetailsShow : kTextDetailsHide); }

void CDlgReportsEx::onToggleDetails() {
  reportShortView = shortView ? 1 : 0;
  shortView = !shortView;
}

void CDlgReportsEx::pushUndoEntry(const CJournalPair& step) { history.pushUndoPair(step); }

void CDlgReportsEx::onSaveAs() {
  if (reportList == nullptr || manager == nullptr) return;
  CNewReportDlg nameDialog(language, ui_);
  nameDialog.manager = manager;
  nameDialog.reportList = reportList;
  // A missing callback counts as a cancelled dialog.
  if (!runNameDialog || !runNameDialog(nameDialog)) {
    pushUndoEntry(CJournalPair());
    return;
  }
  changed = true;
  const std::u16string name = CNewReportDlg::cleanName(nameDialog.name);

  const CReportInfo* base = selectedDefinition();
  // Only the type of the base is used below. For a user definition, one with owner 0 and the same
  // type has to exist, or nothing is stored.
  if (base != nullptr && base->reportOwner == 1)
    base = manager->findReportByOwnerAndType(*reportList, 0, base->reportType);
  if (base == nullptr) return;

  CReportInfo report;
  report.name = name;
  report.reportType = base->reportType;
  report.isTransactions = includeTransactions;
  report.rangeType = periodChoice >= 0 && periodChoice < static_cast<int>(periodItems.size())
                         ? periodItems[static_cast<std::size_t>(periodChoice)].rangeType
                         : Custom;
  // Dates are stored only for Custom; onPeriodChanged works out the others again when the
  // definition is chosen.
  if (report.rangeType == Custom) report.setPeriod(pickerStart, pickerFinish);
  const bool allAccounts =
      std::all_of(accountRows.begin(), accountRows.end(), [](const AccountRow& row) { return row.checked; });
  // Ids are listed only when a row is unchecked: of accounts 1, 2 and 3 with 2 unchecked, the
  // definition holds 1 and 3.
  if (!allAccounts) {
    report.isAllAccounts = false;
    for (const AccountRow& row : accountRows)
      if (row.checked && row.account != nullptr) report.accountsId.push_back(row.account->id);
  }
  // The transfer row takes part with its id -1 while it is shown; a type that hides it is judged
  // by its categories alone.
  const bool allCategories =
      std::all_of(categoryRows.begin(), categoryRows.end(), [](const CategoryRow& row) { return row.checked; });
  if (!allCategories) {
    report.isAllCategories = false;
    for (const CategoryRow& row : categoryRows)
      if (row.checked) report.categoriesId.push_back(row.id);
  }
  const bool stored = history.runEdit([&](CJournalPair& step) {
    manager->addReport(*reportList, report, step.undoScript, step.redoScript, true);
  });
  if (!stored) {
    // Rolled back and told: the choice stays where it was.
    const std::u16string shown = reportText();
    fillReportList(std::u16string());
    selectReport(shown);
    return;
  }
  // The marker is needed for the exact match in selectReport, since user definitions are listed
  // with it.
  fillReportList(std::u16string(userPrefix) + name);
}

void CDlgReportsEx::onDeleteReport() {
  if (reportChoice < 0 || reportList == nullptr || manager == nullptr) {
    pushUndoEntry(CJournalPair());
    return;
  }
  // Without a UI the question cannot be asked, which counts as No.
  const bool yes = ui_ != nullptr &&
                   ui_->showMessage(text(kTextConfirmDelete), text(kTextCaption), fintrel::MessageIcon::Question,
                                    fintrel::MessageButtons::YesNo,
                                    fintrel::MessageDefault::No) == fintrel::MessageAnswer::Yes;
  const CReportInfo* report = yes ? selectedDefinition() : nullptr;
  // Only a definition with owner 1 can be deleted; a refusal in the question ends here too, as
  // report is then null.
  if (report == nullptr || report->reportOwner != 1) {
    pushUndoEntry(CJournalPair());
    return;
  }
  changed = true;
  // Copied so that the name does not depend on the object being deleted.
  const std::u16string name = report->name;
  const int position = reportChoice;
  const bool deleted = history.runEdit(
      [&](CJournalPair& step) { manager->deleteReport(*reportList, name, step.undoScript, step.redoScript); });
  fillReportList(std::u16string());
  if (reportItems.empty()) return;
  // The item that moves up into the gap is chosen, or the new last one: deleting position 4 of
  // five leaves four items and gives min(4, 3) = 3. After a failed deletion the old position still
  // fits.
  reportChoice = deleted ? std::min(position, static_cast<int>(reportItems.size()) - 1) : position;
  onReportChanged();
}

void CDlgReportsEx::onUndo() {
  // When the history reports that no step was undone, list, choice and preview stay as they are.
  if (!history.undo()) return;
  fillReportList(reportList != nullptr && !reportList->empty() ? reportList->front().name : std::u16string());
}

void CDlgReportsEx::onRedo() {
  if (!history.redo()) return;
  fillReportList(reportList != nullptr && !reportList->empty() ? reportList->front().name : std::u16string());
}

void CDlgReportsEx::onClose() {
  // The choices are saved as shown texts, not positions, so a period saved in one language may
  // match no item in another, and OnInitDialog then keeps its own default.
  reportName = reportText();
  reportPeriod = periodText();
  reportFrom = yyyymmddFromDate(pickerStart);
  reportTo = yyyymmddFromDate(pickerFinish);
  reportTansactions = includeTransactions ? 1 : 0;
  if (appDefaults != nullptr)
    appDefaults->setReportChoices(reportName, reportPeriod, reportFrom, reportTo, reportTansactions,
                                  reportShortView);
}

std::u16string CDlgReportsEx::printDocumentName() const {
  const std::u16string planName = project != nullptr ? project->planName : std::u16string();
  // A plan named A/B gives a name that begins with A-B.
  return fileNameSafe(planName + u" - " + reportText());
}

std::u16string CDlgReportsEx::proposedSaveName() const {
  std::u16string name = printDocumentName();
  // Quotes are removed here only, so the print document's name keeps them.
  std::erase(name, u'"');
  std::erase(name, u'\'');
  for (int pass = 0; pass < 2; ++pass) fintrel::replaceEvery(name, u"--", u"-");
  return name + u".rtf";
}

std::u16string CDlgReportsEx::saveFolder() const {
  // The folder of the last saved report while it is still there, else the documents folder.
  if (appDefaults != nullptr && !appDefaults->reportPath.empty()) {
    std::error_code error;
    // The error overload returns false for a folder that cannot be examined, which leads to the
    // documents folder instead of an exception.
    if (std::filesystem::is_directory(fintrel::pathFromText(appDefaults->reportPath), error))
      return appDefaults->reportPath;
  }
  return fintrel::pathText(fintrel::documentsFolder());
}

void CDlgReportsEx::onSave() {
  if (ui_ == nullptr) return;
  fintrel::SaveFileDialogRequest request;
  request.defaultExtension = u"rtf";
  request.initialPath = proposedSaveName();
  request.initialFolder = saveFolder();
  request.filter = std::u16string(saveFilter);
  request.overwritePrompt = true;
  const std::optional<std::u16string> chosen = ui_->askSaveFilePath(request);
  if (!chosen || chosen->empty()) return;
  std::filesystem::path path = fintrel::pathFromText(*chosen);
  // A chosen name of plan becomes plan.rtf, while a name that has an extension keeps it.
  if (!path.has_extension()) path += ".rtf";
  try {
    preview.saveRtfFile(path);
    // Reached only when saveRtfFile has not thrown, so a failed save does not change the
    // remembered folder.
    if (appDefaults != nullptr) appDefaults->setReportPath(fintrel::pathText(path.parent_path()));
  } catch (const std::exception&) {
    tell(fintrel::failureText(*language, std::current_exception()));
  }
}
