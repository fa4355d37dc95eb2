/*
 * Turns a choice of how transactions move into plain values. OnInitDialog fills the combos and
 * sets the defaults, a change of moveChoice enables the one matching group of controls, and OnOK
 * converts positions and text into the results. OnOK rewrites weekday in place, so it belongs once
 * after each OnInitDialog.
 */
#include "core/dialogs/CGEditMoveDialog.h"

#include <algorithm>
#include <climits>

#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"

namespace {

constexpr int kTextSunday = 24;
constexpr int kTextBusinessDay = 212;
constexpr int kTextHoliday = 213;
constexpr int kTextForward = 214;
constexpr int kTextBackward = 215;

}  // namespace

CGEditMoveDialog::CGEditMoveDialog(CLanguage* language) : language_(language) {}

void CGEditMoveDialog::OnInitDialog() {
  weekdayEntries.clear();
  for (int text = kTextSunday; text < kTextSunday + 7; ++text) weekdayEntries.push_back(language_->currentTexts(text));
  dayKindEntries = {language_->currentTexts(kTextBusinessDay), language_->currentTexts(kTextHoliday)};
  directionEntries = {language_->currentTexts(kTextForward), language_->currentTexts(kTextBackward)};
  weekday = 0;
  dayKindIndex = 0;
  directionIndex = 0;
  dayCountText = u"0";

  // The picker is limited to the plan and shows today as far as the plan allows.
  const int64_t now = CTime::getCurrentTime().getTime();
  moveDate = now;
  if (project != nullptr) {
    const int64_t first = project->startDate.getTime();
    // std::clamp requires a low bound not above the high one, so the finish is raised to the start
    // if it lies earlier; the start date is then the result.
    moveDate = std::clamp(now, first, std::max(first, project->finishDate.getTime()));
  }
  updateControls();
}

void CGEditMoveDialog::onMoveChoice() { updateControls(); }

void CGEditMoveDialog::updateControls() {
  weekdayEnabled = moveChoice == ToWeekday;
  dayKindEnabled = moveChoice == ToBusinessDay;
  dateEnabled = moveChoice == ToDate;
  dayCountEnabled = moveChoice == BySteps;
}

void CGEditMoveDialog::OnOK() {
  // Sunday is the first entry: 1 .. 7; no entry moves nowhere.
  weekday = weekday >= 0 && weekday < 7 ? weekday + 1 : 0;
  holidayWanted = dayKindIndex == 1;
  forward = directionIndex == 0;
  // Clamping before the cast keeps a number beyond int at INT_MAX or INT_MIN instead of letting
  // the narrowing change it.
  dayCount = static_cast<int>(std::clamp<long long>(fintrel::leadingInteger(dayCountText), INT_MIN, INT_MAX));
}
