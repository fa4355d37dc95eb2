/*
 * Holds the state and the handlers of a dialog that edits a list of accounts, apart from any
 * window code. The account list is the source: fillAccountList copies it into rows, the selection
 * mark picks a row, showSelectedAccount copies that account into the fields, and updateControls
 * derives the markers and enabled states. The handlers go the other way: they check the fields,
 * write through the manager inside a history call, then refill the rows and show the selection
 * again. Both accounts and manager must be set for New, Change, Delete and the moves to write.
 */
#include "core/dialogs/CAccountDlg.h"

#include <algorithm>
#include <iterator>

#include "core/model/CAccount.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/database/CManager.h"

namespace {

// Runs parallel to typeCodes: entry i is the text number for typeCodes[i]. The last entry belongs
// to code 0 and is also the fallback, so a new type goes before it in both arrays, and the loop
// bounds 6 and 5 below grow with them.
constexpr int kTypeTexts[6] = {100, 101, 120, 121, 122, 123};
constexpr int kTextCaption = 177;
constexpr int kTextAccountExists = 76;
constexpr int kTextAccountExistsEnd = 77;
constexpr int kTextCannotDelete = 78;
constexpr int kTextCannotDeleteEnd = 79;

std::u16string trimmed(std::u16string_view text) {
  constexpr std::u16string_view blanks = u" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return std::u16string(text.substr(first, last - first + 1));
}

}  // namespace

CAccountDlg::CAccountDlg(CLanguage* languageObject, CUtilFuncs* utilFuncsObject, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(utilFuncsObject), ui_(ui) {}

std::vector<std::u16string> CAccountDlg::typeTexts() const {
  std::vector<std::u16string> texts;
  for (int text : kTypeTexts) texts.push_back(language->currentTexts(text));
  return texts;
}

std::vector<std::u16string> CAccountDlg::currencyNames() const {
  std::vector<std::u16string> names;
  if (project != nullptr)
    for (const CCurrencyInfo& currency : project->currencies) names.push_back(currency.name);
  return names;
}

// An unknown code gets the text of the last entry, so a row is never left without a type text.
std::u16string CAccountDlg::typeText(int typeCode) const {
  for (int i = 0; i < 6; ++i)
    if (typeCodes[i] == typeCode) return language->currentTexts(kTypeTexts[i]);
  return language->currentTexts(kTypeTexts[5]);
}

// Five entries are enough here: the sixth stands for code 0, which is also the answer for a text
// that matches none.
int CAccountDlg::typeCodeOf(const std::u16string& text) const {
  for (int i = 0; i < 5; ++i)
    if (text == language->currentTexts(kTypeTexts[i])) return typeCodes[i];
  return 0;
}

void CAccountDlg::OnInitDialog() {
  newEnabled = changeEnabled = rowButtonsEnabled = false;
  fillAccountList();
  // A mark of 1 or more can only come from a remembered row and is kept; -1 and 0 both end at the
  // first row, or at none when the list is empty.
  if (selectionMark < 1) selectRow(rows.empty() ? -1 : 0);
  showSelectedAccount();
}

// Rebuilds the rows in list order, so that a row index is also the account's position in the list.
// A row with the name in preselectName takes the mark on each refill; a handler that wants another
// row must therefore call selectRow after this, not before.
void CAccountDlg::fillAccountList() {
  rows.clear();
  int remembered = -1;
  if (accounts != nullptr) {
    for (const CAccount& account : *accounts) {
      Row row;
      row.id = account.id;
      row.name = account.name;
      row.type = typeText(account.type);
      row.currency = account.currency != nullptr ? account.currency->name : std::u16string();
      // Only ever grows while the dialog lives, so the id of an account deleted here is not given
      // to the next new one.
      largestId = std::max(largestId, account.id);
      if (account.name == preselectName) remembered = static_cast<int>(rows.size());
      rows.push_back(std::move(row));
    }
  }
  if (selectionMark >= static_cast<int>(rows.size())) selectionMark = -1;
  if (remembered >= 0) selectRow(remembered);
}

void CAccountDlg::selectRow(int row) { selectionMark = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1; }

CAccount* CAccountDlg::selectedAccount() {
  if (selectedId < 0) return nullptr;
  return accounts != nullptr && manager != nullptr ? manager->findAccountById(selectedId, *accounts) : nullptr;
}

void CAccountDlg::showSelectedAccount() {
  const int id = selectionMark >= 0 ? rows[selectionMark].id : -1;
  // The same account is already shown, so the fields keep what the user has typed. Code that needs
  // them read again sets selectedId to -1 first.
  if (selectionMark >= 0 && id == selectedId) return;
  CAccount* account =
      selectionMark >= 0 && accounts != nullptr && manager != nullptr ? manager->findAccountById(id, *accounts) : nullptr;
  if (account != nullptr) {
    selectedId = id;
    nameText = account->name;
    notesText = account->description;
    numberText = account->number;
    bankText = account->bankName;
    const auto types = typeTexts();
    const auto found = std::find(types.begin(), types.end(), typeText(account->type));
    typeIndex = static_cast<int>(std::distance(types.begin(), found));
    // An account without a currency leaves the combo text as it was.
    if (account->currency != nullptr) currencyText = account->currency->name;
    rowButtonsEnabled = true;
  } else {
    rowButtonsEnabled = false;
    selectedId = -1;
    // The emptied name alone is enough to make updateControls disable both New and Change.
    nameText.clear();
    notesText.clear();
  }
  updateControls();
}

bool CAccountDlg::fieldsValid() const {
  const bool nameValid = !removeBlanks(nameText).empty();
  return nameValid && typeIndex >= 0 && typeIndex < 6;
}

void CAccountDlg::updateControls() {
  nameMarkerShown = removeBlanks(nameText).empty();
  typeMarkerShown = typeIndex < 0 || typeIndex >= 6;
  newEnabled = fieldsValid();
  changeEnabled = newEnabled && selectionMark >= 0;
}

void CAccountDlg::onListClick(int row) {
  selectRow(row);
  // Forgetting the shown id gets past the early return in showSelectedAccount, so a click discards
  // unsaved typing, while onSelectRow on the same row keeps it.
  selectedId = -1;
  showSelectedAccount();
}

void CAccountDlg::onSelectRow(int row) {
  selectRow(row);
  showSelectedAccount();
}

std::u16string CAccountDlg::takeName() {
  // The cut comes first because it can expose a blank at the end: 59 letters, a space and more
  // text are cut to 60 units and then trimmed to the 59 letters.
  nameText = trimmed(fintrel::leadingUnits(nameText, maxNameLength));
  return nameText;
}

void CAccountDlg::warn(const std::u16string& text) {
  ui_.showMessage(text, language->currentTexts(kTextCaption), fintrel::MessageIcon::Exclamation,
                  fintrel::MessageButtons::Ok);
}

void CAccountDlg::onNew() {
  changed = true;
  const std::u16string name = takeName();
  // Tested after takeName, so the check sees the name as it would be stored.
  if (!fieldsValid() || accounts == nullptr || manager == nullptr || project == nullptr) return;
  if (manager->findAccountByName(name, *accounts) != nullptr) {
    warn(language->currentTexts(kTextAccountExists) + name + language->currentTexts(kTextAccountExistsEnd));
    return;
  }
  CAccount account;
  // With no accounts largestId is still -1 and the first id becomes 0. That is a valid id, which
  // is why selectedAccount refuses only negative ones.
  account.id = largestId + 1;
  account.name = name;
  account.description = notesText;
  account.number = numberText;
  account.bankName = bankText;
  // A currency the project does not know: the base currency.
  account.currency = project->findCurrencyByName(currencyText);
  if (account.currency == nullptr) account.currency = project->baseCurrency;
  if (account.currency != nullptr) account.currencyCode = account.currency->codeStr;
  account.type = typeCodes[typeIndex];
  const bool added = history.runEdit([&](CJournalPair& step) {
    manager->addAccount(account, *accounts, *project, step.undoScript, step.redoScript, true);
  });
  // Moves on only after a successful write, so a failed one does not use up the id.
  if (added) largestId = account.id;
  fillAccountList();
  if (added) selectRow(static_cast<int>(rows.size()) - 1);
  showSelectedAccount();
}

void CAccountDlg::onChange() {
  // No account is shown, so there is nothing to change and the fields describe a new one.
  if (selectedId == -1) {
    onNew();
    return;
  }
  changed = true;
  const int row = selectionMark;
  const std::u16string shownName = row >= 0 ? rows[row].name : std::u16string();
  const std::u16string name = takeName();
  if (!fieldsValid() || accounts == nullptr || manager == nullptr) return;
  const CAccount* sameName = manager->findAccountByName(name, *accounts);
  // Finding the name of the marked row is no clash: the account keeps its own name while other
  // fields change.
  if (sameName != nullptr && sameName->name != shownName) {
    warn(language->currentTexts(kTextAccountExists) + name + language->currentTexts(kTextAccountExistsEnd));
    return;
  }
  CAccount* account = selectedAccount();
  if (account == nullptr) return;
  // A currency the project does not know leaves the account's own.
  CCurrencyInfo* currency = project != nullptr ? project->findCurrencyByName(currencyText) : nullptr;
  if (currency == nullptr) currency = account->currency;
  const int id = account->id;
  history.runEdit([&](CJournalPair& step) {
    // Looked up by id inside the action, so that the write works on the list as it stands then,
    // not on the pointer found before the checks.
    CAccount* target = manager->findAccountById(id, *accounts);
    // The currency change and the field update fill the same step, so one undo takes back both.
    manager->setAccountCurrency(target, currency, calculator, *months, step.undoScript, step.redoScript, project);
    manager->updateAccount(target, name, notesText, bankText, numberText, typeCodes[typeIndex], step.undoScript,
                           step.redoScript);
    manager->saveAccount(target);
  });
  fillAccountList();
  selectRow(row);
  // The fields show what was stored.
  selectedId = -1;
  showSelectedAccount();
}

bool CAccountDlg::accountInUse(int accountId, const std::list<CMonth>& months) {
  for (const CMonth& month : months)
    for (const CDay& day : month.days)
      for (const CTransaction& t : day.transactions)
        if (t.accountId == accountId || t.targetAccountId == accountId) return true;
  return false;
}

void CAccountDlg::deleteSelected() {
  changed = true;
  CAccount* account = selectedAccount();
  if (account == nullptr || accounts == nullptr || manager == nullptr) return;
  const int row = selectionMark;
  const int id = account->id;
  // Every month counts, not only what the last balance pass went through.
  const bool used = months != nullptr && accountInUse(id, *months);
  if (used) warn(language->currentTexts(kTextCannotDelete) + account->name + language->currentTexts(kTextCannotDeleteEnd));
  bool deleted = false;
  history.runEdit([&](CJournalPair& step) {
    // An account in use is not deleted, though the order is still saved. The flag is set last, so
    // an exception from either call leaves it false and the selection is not moved.
    if (!used) manager->deleteAccount(id, *accounts, step.undoScript, step.redoScript);
    manager->saveAccountOrder(*accounts);
    deleted = !used;
  });
  fillAccountList();
  // The mark stays at the same index or falls back to the new last row: deleting row 4 of 0 to 4
  // gives min(4, 3) = 3, and deleting the only row gives -1, no selection.
  if (deleted) selectRow(std::min(row, static_cast<int>(rows.size()) - 1));
  showSelectedAccount();
}

void CAccountDlg::move(bool up) {
  if (selectionMark < 0 || accounts == nullptr || manager == nullptr) return;
  const int row = selectionMark;
  const int id = rows[row].id;
  auto at = std::find_if(accounts->begin(), accounts->end(), [id](const CAccount& a) { return a.id == id; });
  if (at == accounts->end()) return;
  int newRow = row;
  if (up && at != accounts->begin()) {
    accounts->splice(std::prev(at), *accounts, at);
    --newRow;
  } else if (!up && std::next(at) != accounts->end()) {
    // splice inserts before the given position, so moving down needs the place after the next
    // account: in A, B, C, moving A goes before C and gives B, A, C. The node is relinked, not
    // copied, so pointers to the account stay valid.
    accounts->splice(std::next(at, 2), *accounts, at);
    ++newRow;
  }
  // The order is no step of the history; the redo list stays.
  history.runUnrecorded([&] { manager->saveAccountOrder(*accounts); });
  fillAccountList();
  selectRow(newRow);
  // The id under the mark is still the shown one, so text typed before the move survives.
  showSelectedAccount();
}

void CAccountDlg::moveUp() { move(true); }

void CAccountDlg::moveDown() { move(false); }

void CAccountDlg::onUndo() {
  if (history.undoList.empty()) return;
  history.undo();
  refreshAfterReplay();
}

void CAccountDlg::onRedo() {
  if (history.redoList.empty()) return;
  history.redo();
  refreshAfterReplay();
}

void CAccountDlg::refreshAfterReplay() {
  fillAccountList();
  // The replay may have changed the shown account itself: its fields are read again.
  selectedId = -1;
  showSelectedAccount();
}
