#pragma once
// The accounts dialog: the plan's accounts in their display order and the fields of the selected
// one. New, Change and Delete write at once, each one step of the dialog's own undo history;
// Up and Down write the new order at once and make no step. The window mirrors the list rows,
// the selection mark, the fields and the enabled states kept here, and reads the fields into
// the text members before every handler.

#include <list>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"

class CAccount;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}  // namespace fintrel

class CAccountDlg {
 public:
  // One row of the list: the hidden id column, name, type text and currency name.
  struct Row {
    int id = -1;
    std::u16string name;
    std::u16string type;
    std::u16string currency;
  };
  static constexpr int maxNameLength = 60;
  static constexpr int maxFieldLength = 256;
  // The type combo's entries in order and the type code each stands for.
  static constexpr int typeCodes[6] = {1, 2, 3, 4, 5, 0};

  CAccountDlg(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  CAccountDlg(const CAccountDlg&) = delete;
  CAccountDlg& operator=(const CAccountDlg&) = delete;

  bool changed = false;
  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CManager* manager = nullptr;
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoList = history.undoList;
  std::list<CJournalPair>& redoList = history.redoList;
  CProject* project = nullptr;
  std::u16string preselectName;
  CProjectCalculator* calculator = nullptr;
  std::list<CMonth>* months = nullptr;
  int selectedId = -1;
  int largestId = -1;
  std::list<CAccount>* accounts = nullptr;
  CSettings* settings = nullptr;
  // The fields: edits and the currency combo's text; typeIndex is the type combo's entry (-1: none).
  std::u16string nameText;
  std::u16string notesText;
  std::u16string numberText;
  std::u16string bankText;
  std::u16string currencyText;
  int typeIndex = -1;

  // The list as shown, and its selection mark (-1: none).
  std::vector<Row> rows;
  int selectionMark = -1;
  // What the window enables and shows.
  bool newEnabled = false;
  bool changeEnabled = false;
  bool rowButtonsEnabled = false;  // delete, up, down
  bool nameMarkerShown = true;
  bool typeMarkerShown = true;

  // The texts of the type combo and of the currency combo (the project's currencies).
  std::vector<std::u16string> typeTexts() const;
  std::vector<std::u16string> currencyNames() const;
  // The type combo's text of a type code, and the code of a combo text (0 for any other text).
  std::u16string typeText(int typeCode) const;
  int typeCodeOf(const std::u16string& text) const;

  void OnInitDialog();
  void fillAccountList();
  void showSelectedAccount();
  void updateControls();
  // A click in the list: the fields are shown again even for the same row.
  void onListClick(int row);
  // A row was selected (keyboard or mouse).
  void onSelectRow(int row);
  void onNew();
  void onChange();
  void deleteSelected();
  void moveUp();
  void moveDown();
  void onUndo();
  void onRedo();

  // True when a transaction of any day has the account as origin or target.
  static bool accountInUse(int accountId, const std::list<CMonth>& months);

 private:
  CAccount* selectedAccount();
  // The name field cut to its first 60 characters, then trimmed; the field shows the result.
  std::u16string takeName();
  bool fieldsValid() const;
  void selectRow(int row);
  void move(bool up);
  void refreshAfterReplay();
  void warn(const std::u16string& text);

  fintrel::IUiServices& ui_;
};
