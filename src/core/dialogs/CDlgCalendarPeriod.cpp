/*
 * Moves the plan's period into year and month pickers and, on OK, back into a start and a finish
 * time. Years outside the offered range are clamped when the pickers are filled; without a project
 * they keep their defaults. The result fields are written only after the order check has passed.
 */
#include "core/dialogs/CDlgCalendarPeriod.h"

#include <algorithm>

#include "core/dialogs/CDlgNewProject.h"
#include "core/model/CProject.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"

namespace {

constexpr int kTextStartAfterFinish = 44;
constexpr int kTextCaption = 177;

}  // namespace

CDlgCalendarPeriod::CDlgCalendarPeriod(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(util), ui_(ui) {}

void CDlgCalendarPeriod::OnInitDialog() {
  if (project == nullptr) return;
  const auto year = [](const CTime& time) {
    return std::clamp(time.getYear(), CDlgNewProject::minYear, CDlgNewProject::maxYear);
  };
  startYear = year(project->startDate);
  startMonth = std::clamp(project->startDate.getMonth(), 1, 12);
  finishYear = year(project->finishDate);
  finishMonth = std::clamp(project->finishDate.getMonth(), 1, 12);
}

bool CDlgCalendarPeriod::onOK() {
  const int64_t start = CDlgNewProject::monthStart(startYear, startMonth);
  const int64_t finish = CDlgNewProject::monthFinish(finishYear, finishMonth);
  // Equal months pass: March to March runs from that month's first day to its last.
  if (start > finish) {
    ui_.showMessage(language->currentTexts(kTextStartAfterFinish), language->currentTexts(kTextCaption),
                    fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
    return false;
  }
  periodStart = start;
  periodFinish = finish;
  return true;
}
