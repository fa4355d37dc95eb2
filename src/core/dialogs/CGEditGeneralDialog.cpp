/*
 * Holds the choices and fields of a general edit sheet and turns them into result texts.
 * OnInitDialog builds the category and account entries, with an empty one at index 0 of each list,
 * and the chosen indexes refer to these lists until OnOK translates them into names. The amount is
 * checked by updateControls, which has to run after each change of amountText because it decides
 * whether OK is enabled.
 */
#include "core/dialogs/CGEditGeneralDialog.h"

#include "core/dialogs/CalculatorField.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/PickListEntries.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CTime.h"
#include "core/services/CaseInsensitiveOrder.h"

namespace {

std::u16string trimmedBlanks(std::u16string_view text) {
  constexpr std::u16string_view blanks = u" \t";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string_view::npos) return {};
  // The length counts both ends: for two blanks followed by "ab", first is 2 and last is 3, giving
  // 2 characters.
  return std::u16string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// The entry at index, or the empty text when none is chosen.
std::u16string entryAt(const std::vector<std::u16string>& entries, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return {};
  return entries[static_cast<size_t>(index)];
}

}  // namespace

CGEditGeneralDialog::CGEditGeneralDialog(CLanguage* language, CUtilFuncs* utilFuncs)
    : language_(language), utilFuncs_(utilFuncs) {}

void CGEditGeneralDialog::OnInitDialog() {
  // The picker starts at the moment the sheet opens, seconds included.
  newTime = CTime::getCurrentTime().getTime();

  categoryEntries.assign(1, std::u16string());
  if (categoryTree != nullptr) {
    for (const CCategory& top : *categoryTree) {
      categoryEntries.push_back(top.name);
      for (const CCategory& child : top.children)
        categoryEntries.push_back(fintrel::subCategoryEntry(top, child));
    }
  }
  accountEntries.clear();
  if (accounts != nullptr)
    for (const CAccount& account : *accounts) accountEntries.push_back(account.name);
  fintrel::sortCaseInsensitive(accountEntries);
  // Inserted after the sorting so that the empty entry is certain to stand first.
  accountEntries.insert(accountEntries.begin(), std::u16string());

  categoryIndex = originAccountIndex = targetAccountIndex = -1;
  timeChoice = 0;
  timePickerEnabled = false;
  updateControls();
}

void CGEditGeneralDialog::updateControls() {
  // An empty amount is accepted; a text that is neither empty nor a number shows the marker and
  // blocks OK.
  amountMarkerShown = utilFuncs_ != nullptr && !utilFuncs_->readAmountText(amountText).emptyOrNumber();
  okEnabled = !amountMarkerShown;
}

void CGEditGeneralDialog::OnOK() {
  const std::u16string category = entryAt(categoryEntries, categoryIndex);
  const size_t colon = category.find(u':');
  // Without a colon the whole entry is the category and the subcategory is cleared, so no value of
  // an earlier call remains.
  if (colon == std::u16string::npos) {
    categoryText = trimmedBlanks(category);
    subCategoryText.clear();
  } else {
    const std::u16string_view rest = std::u16string_view(category).substr(colon + 1);
    categoryText = trimmedBlanks(std::u16string_view(category).substr(0, colon));
    // An entry "Food: Bread" gives "Food" and "Bread"; a second colon would end the subcategory
    // there.
    subCategoryText = trimmedBlanks(rest.substr(0, rest.find(u':')));
  }
  originAccountText = entryAt(accountEntries, originAccountIndex);
  targetAccountText = entryAt(accountEntries, targetAccountIndex);
}

void CGEditGeneralDialog::onTimeUnchanged() {
  timeChoice = 0;
  timePickerEnabled = false;
}

void CGEditGeneralDialog::onTimeSet() {
  timeChoice = 1;
  timePickerEnabled = true;
}

void CGEditGeneralDialog::onCalculate() {
  if (port == nullptr || utilFuncs_ == nullptr) return;
  amountText = fintrel::calculateField(*port, amountText, *utilFuncs_);
  updateControls();
}
