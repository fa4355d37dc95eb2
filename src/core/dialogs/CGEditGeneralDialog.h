#pragma once
// The general page of the batch edit sheet: the values every selected transaction is to get.
// An empty field, a combo left on its empty entry, "Do not change" and an indeterminate
// "Approved" leave that value as each transaction has it. The page writes nothing; the search
// dialog reads its fields after OnOK. The window mirrors the entries and reads the controls
// into the fields before OnOK.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CAccount;
class CCategory;
class CLanguage;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class DayDialogPort;
}  // namespace fintrel

class CGEditGeneralDialog {
 public:
  static constexpr std::size_t maxNameText = 128;
  static constexpr std::size_t maxAmountText = 25;

  CGEditGeneralDialog(CLanguage* language, CUtilFuncs* utilFuncs);

  // --- set by the search dialog; none is owned ---
  CSettings* settings = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categoryTree = nullptr;
  int approvedState = 1;                   // 0 unchecked, 1 checked, 2 indeterminate
  fintrel::DayDialogPort* port = nullptr;  // the calculator; none: "Calculate" does nothing

  // --- the fields ---
  std::u16string nameText;
  int categoryIndex = -1;  // entry of categoryEntries, -1 for none
  std::u16string categoryText;
  std::u16string subCategoryText;
  std::u16string amountText;
  int originAccountIndex = -1;  // entries of accountEntries, -1 for none
  int targetAccountIndex = -1;
  std::u16string originAccountText;
  std::u16string targetAccountText;
  int timeChoice = 0;   // 0 "Do not change", 1 the time picker
  int64_t newTime = 0;  // the picker's value, local seconds; its seconds stay as set
  std::u16string notesText;

  // --- what the window shows ---
  std::vector<std::u16string> categoryEntries;  // empty first, then the tree in its order
  std::vector<std::u16string> accountEntries;   // empty first, then the names in pick-list order
  bool timePickerEnabled = false;
  // An empty amount leaves the amounts; a text that is no amount is marked and keeps OK disabled.
  bool amountMarkerShown = false;
  bool okEnabled = true;

  void OnInitDialog();
  // After every change of the amount field.
  void updateControls();
  void OnOK();
  void onTimeUnchanged();
  void onTimeSet();
  void onCalculate();

 private:
  CLanguage* language_;
  CUtilFuncs* utilFuncs_;
};
