/*
 * Collects the name and period of a new plan. OnInitDialog proposes a period of whole months, the
 * month setters replace either end, and onNameChanged blocks OK while a plan file of that name
 * exists. onOK makes the final checks and fills in the default name.
 */
#include "core/dialogs/CDlgNewProject.h"

#include <filesystem>
#include <system_error>

#include "core/platform/UserFolders.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/IUiServices.h"
#include "core/planfile/PlanNames.h"

namespace {

constexpr int kTextStartAfterFinish = 44;
constexpr int kTextCaption = 177;

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 1900 is not. The month must be 1 to 12, as it indexes the table.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

CDlgNewProject::CDlgNewProject(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(util), ui_(ui) {}

int64_t CDlgNewProject::monthStart(int year, int month) { return CTime(year, month, 1, 0, 0, 0).getTime(); }

int64_t CDlgNewProject::monthFinish(int year, int month) {
  // The last second of the month keeps its final day inside the period: February 2024 ends on the
  // 29th at 23:59:59.
  return CTime(year, month, daysInMonth(year, month), 23, 59, 59).getTime();
}

void CDlgNewProject::OnInitDialog() {
  const CTime now = CTime::getCurrentTime();
  int year = now.getYear();
  if (year < minYear) year = minYear;
  if (year > maxYear) year = maxYear;
  const int month = now.getMonth() < 1 ? 1 : now.getMonth();
  start = monthStart(year, month);
  // A plan begun in November or December runs to the end of the next year, otherwise it would span
  // only one or two months: November 2025 gives December 2026, March 2025 gives December 2025. In
  // maxYear it stays within that year.
  const int finishYear = month >= 11 && year < maxYear ? year + 1 : year;
  finish = monthFinish(finishYear, 12);
  warningShown = false;
  okEnabled = true;
}

void CDlgNewProject::setStartMonth(int year, int month) { start = monthStart(year, month); }

void CDlgNewProject::setFinishMonth(int year, int month) { finish = monthFinish(year, month); }

void CDlgNewProject::onNameChanged(const std::u16string& text) {
  name = text;
  bool exists = false;
  // A name that cannot be a file name names no plan; it is refused on OK.
  if (!text.empty() && fintrel::isValidPlanName(text)) {
    std::error_code ignored;
    // If the check itself fails, exists returns false and the name stays allowed.
    exists = std::filesystem::exists(fintrel::pathFromText(plansFolder + u"/" + text + u".fintrel"), ignored);
  }
  warningShown = exists;
  okEnabled = !exists;
}

bool CDlgNewProject::onOK() {
  if (!okEnabled) return false;
  const std::u16string& caption = language->currentTexts(kTextCaption);
  if (start > finish) {
    ui_.showMessage(language->currentTexts(kTextStartAfterFinish), caption, fintrel::MessageIcon::Exclamation,
                    fintrel::MessageButtons::Ok);
    return false;
  }
  // An empty name passes here because the default replaces it below.
  if (!name.empty() && !fintrel::isValidPlanName(name)) {
    ui_.showMessage(fintrel::invalidPlanNameText(*language), caption, fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
    return false;
  }
  if (name.empty()) name = defaultName;
  return true;
}
