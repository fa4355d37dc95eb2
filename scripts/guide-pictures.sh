#!/usr/bin/env bash
# Copies the user guide's and the README's pictures (Help/images) from the GUI tests' screenshots.
# The journey test's screenshot of a step (JourneyTest.<nn>-<step>.png) is taken when there is one;
# otherwise the screenshot of the window test named beside it. Run the GUI tests first:
#   scripts/guide-pictures.sh [screenshots folder, default build/sanitize/tests/gui/screenshots]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots=${1:-"$root/build/sanitize/tests/gui/screenshots"}
out="$root/Help/images"
mkdir -p "$out"

# picture | journey step (- for none) | window test screenshot
pictures='
main-window        | 33-calendar-budget-mark | LeftPanesTest.TheMainWindowShowsThePanesWithThePlan
transaction-sheet  | 22-salary               | TransactionSheetTest.InsertAddsASeriesEveryOtherTuesdayThatOneUndoTakesBack
repeat-rule        | 20-weekly-expense       | TransactionSheetTest.InsertAddsASeriesEveryOtherTuesdayThatOneUndoTakesBack.frequency
day-transactions   | 45-day-after-batch      | EditingDialogWindowsTest.DayTransactionsAddChangeAndDelete
accounts           | 15-accounts             | EditingDialogWindowsTest.AccountsDialogAddsChangesAndDeletes
currency-list      | 12-currency-rate        | ExchangeRatesWindowTest.UpdateSelectedShowsItsProgressTheNewRatesAndCtrlZTakesASymbolBack.updated
categories         | 17-categories           | CategoriesDialogWindowTest.TheDialogEditsABudget
category-chart     | -                       | CategoriesStateDlgWindowTest.TheTotalsShowBothPies
verify-scheduled   | 30-check-sheet          | VerifySheetWindowTest.ApproveIgnoreAndUndoThenTheDocumentTakesTheApprovalBack.scheduled
verify-budget      | 32-budget-review        | VerifySheetWindowTest.ApproveIgnoreAndUndoThenTheDocumentTakesTheApprovalBack.budget
search             | 40-search-found         | SearchDialogWindowTest.SearchDeleteUndoAndTheBatchSheetOverTheMainWindow
batch-sheet        | 42-batch-sheet          | SearchDialogWindowTest.SearchDeleteUndoAndTheBatchSheetOverTheMainWindow.general
shopping-list      | 50-shopping-list        | ListPeriodNoteCapitalWindowsTest.TheShoppingListAddsTicksAndHidesItems
day-note           | 51-day-note             | ListPeriodNoteCapitalWindowsTest.AltNWritesTheNoteAndTheIconShowsIt
reminders          | 53-reminders            | ListPeriodNoteCapitalWindowsTest.TheRemindersListTheirTransactions
capital-sheet      | 54-capital-sheet        | ListPeriodNoteCapitalWindowsTest.TheCapitalSheetShowsACreatedPropertyWithAPrice
calendar-period    | 55-period               | ListPeriodNoteCapitalWindowsTest.CtrlIAppliesAShorterPeriod
reports            | 60-reports              | CategoryReportsPreviewTest.EachReportIsPreviewedWithItsChartAndSaved.budget
report-preview     | 63-budget-report        | ReportPreviewTest.ShowsASavedReportPageByPageAndFindsARowOnALaterPage
statistics         | -                       | ChartsTest.TheStatisticsDialogShowsTheRealPlan
export             | 71-export-qif           | ExchangeDialogsWindowTest.ExportThenImportIntoAFreshPlanLeavesNothingToUndo.export
import             | 73-import-qif           | ExchangeDialogsWindowTest.ExportThenImportIntoAFreshPlanLeavesNothingToUndo.import
restore            | -                       | ShellDialogWindowsTest.RestoreOffersTheNewestBackupFirst
options-backup     | -                       | ShellDialogWindowsTest.OptionsBackup
set-password       | 03-password             | ShellDialogWindowsTest.SetPasswordChecksTheOldOneAndTheConfirmation
password-prompt    | 75-password-prompt      | ShellWindowsTest.PasswordPromptHidesSplashShowsFileAndHintAndNeedsText
'
missing=0
while IFS='|' read -r picture step fallback; do
  picture=$(echo "$picture" | xargs)
  [ -n "$picture" ] || continue
  step=$(echo "$step" | xargs)
  fallback=$(echo "$fallback" | xargs)
  source="$shots/JourneyTest.$step.png"
  [ "$step" != "-" ] && [ -f "$source" ] || source="$shots/$fallback.png"
  if [ -f "$source" ]; then
    cp "$source" "$out/$picture.png"
    echo "$picture.png <- $(basename "$source")"
  else
    echo "$picture.png: no screenshot $(basename "$source")" >&2
    missing=$((missing + 1))
  fi
done <<< "$pictures"
exit $((missing > 0))
