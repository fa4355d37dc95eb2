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

# picture | journey step | window test screenshot
pictures='
main-window        | calendar        | LeftPanesTest.TheMainWindowShowsThePanesWithThePlan
transaction-sheet  | salary          | TransactionSheetTest.InsertAddsASeriesEveryOtherTuesdayThatOneUndoTakesBack
repeat-rule        | weekly          | TransactionSheetTest.InsertAddsASeriesEveryOtherTuesdayThatOneUndoTakesBack.frequency
day-transactions   | day-transactions | EditingDialogWindowsTest.DayTransactionsAddChangeAndDelete
accounts           | accounts        | EditingDialogWindowsTest.AccountsDialogAddsChangesAndDeletes
currency-list      | currencies      | ExchangeRatesWindowTest.UpdateSelectedShowsItsProgressTheNewRatesAndCtrlZTakesASymbolBack.updated
categories         | categories      | CategoriesDialogWindowTest.TheDialogEditsABudget
category-chart     | category-chart  | CategoriesStateDlgWindowTest.TheTotalsShowBothPies
verify-scheduled   | check           | VerifySheetWindowTest.ApproveIgnoreAndUndoThenTheDocumentTakesTheApprovalBack.scheduled
verify-budget      | budget-review   | VerifySheetWindowTest.ApproveIgnoreAndUndoThenTheDocumentTakesTheApprovalBack.budget
search             | search          | SearchDialogWindowTest.SearchDeleteUndoAndTheBatchSheetOverTheMainWindow
batch-sheet        | batch           | SearchDialogWindowTest.SearchDeleteUndoAndTheBatchSheetOverTheMainWindow.general
shopping-list      | shopping        | ListPeriodNoteCapitalWindowsTest.TheShoppingListAddsTicksAndHidesItems
day-note           | note            | ListPeriodNoteCapitalWindowsTest.AltNWritesTheNoteAndTheIconShowsIt
reminders          | reminder        | ListPeriodNoteCapitalWindowsTest.TheRemindersListTheirTransactions
capital-sheet      | capital         | ListPeriodNoteCapitalWindowsTest.TheCapitalSheetShowsACreatedPropertyWithAPrice
calendar-period    | period          | ListPeriodNoteCapitalWindowsTest.CtrlIAppliesAShorterPeriod
reports            | report          | CategoryReportsPreviewTest.EachReportIsPreviewedWithItsChartAndSaved.budget
report-preview     | preview         | ReportPreviewTest.ShowsASavedReportPageByPageAndFindsARowOnALaterPage
statistics         | statistics      | ChartsTest.TheStatisticsDialogShowsTheRealPlan
export             | export          | ExchangeDialogsWindowTest.ExportThenImportIntoAFreshPlanLeavesNothingToUndo.export
import             | import          | ExchangeDialogsWindowTest.ExportThenImportIntoAFreshPlanLeavesNothingToUndo.import
restore            | restore         | ShellDialogWindowsTest.RestoreOffersTheNewestBackupFirst
options-backup     | options         | ShellDialogWindowsTest.OptionsBackup
set-password       | password        | ShellDialogWindowsTest.SetPasswordChecksTheOldOneAndTheConfirmation
password-prompt    | password-prompt | ShellWindowsTest.PasswordPromptHidesSplashShowsFileAndHintAndNeedsText
'
missing=0
while IFS='|' read -r picture step fallback; do
  picture=$(echo "$picture" | xargs)
  [ -n "$picture" ] || continue
  step=$(echo "$step" | xargs)
  fallback=$(echo "$fallback" | xargs)
  source=$(ls "$shots"/JourneyTest.[0-9][0-9]-"$step".png 2>/dev/null | tail -n 1 || true)
  [ -n "$source" ] || source="$shots/$fallback.png"
  if [ -f "$source" ]; then
    cp "$source" "$out/$picture.png"
    echo "$picture.png <- $(basename "$source")"
  else
    echo "$picture.png: no screenshot $(basename "$source")" >&2
    missing=$((missing + 1))
  fi
done <<< "$pictures"
exit $((missing > 0))
