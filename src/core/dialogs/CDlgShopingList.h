#pragma once
// The shopping list: things to buy with a priority, a category, a price as typed, a shop and
// comments, and a check mark for what was bought. New, Change, Delete and the check marks write
// at once, each one step of the dialog's own undo history; the steps end with the dialog. The
// window mirrors the rows, the selection mark, the category entries, the fields and the states
// kept here, and reads the fields into the text members before every handler.

#include <array>
#include <list>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/platform/FontAndColor.h"

class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CSettings;
class CShoppingItem;
class CUtilFuncs;

namespace fintrel {
class DayDialogPort;
}

class CDlgShopingList {
 public:
  static constexpr int columnCount = 8;
  static constexpr std::array<int, columnCount> columnWidths = {24, 0, 191, 60, 150, 70, 85, 65};

  // One list row: cells[0] stays empty (the check box), cells[1] holds the id.
  struct Row {
    int id = -1;
    bool checked = false;
    std::array<std::u16string, columnCount> cells;
    COLORREF color = 0;
  };

  CDlgShopingList(CLanguage* language, CUtilFuncs* utilFuncs);
  CDlgShopingList(const CDlgShopingList&) = delete;
  CDlgShopingList& operator=(const CDlgShopingList&) = delete;

  // --- set by the opener ---
  CManager* manager = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CShoppingItem>* shoppingList = nullptr;
  CSettings* settings = nullptr;
  CProject* project = nullptr;
  std::list<CCategory>* categoryTree = nullptr;
  fintrel::DayDialogPort* port = nullptr;  // "..." and "Calculate"; none: both do nothing

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoPairs = history.undoList;
  std::list<CJournalPair>& redoPairs = history.redoList;

  // --- results ---
  bool changed = false;
  bool categoriesEdited = false;

  // --- fields as the window shows them ---
  int selectedItemId = -1;
  bool checkEventsEnabled = false;
  std::u16string nameText;
  std::u16string priceText;
  std::u16string shopText;
  std::u16string commentsText;
  int priority = 0;  // 0 low, 1 normal, 2 high
  bool hideChecked = false;
  std::vector<Row> rows;
  int selectionMark = -1;
  std::vector<std::u16string> categoryEntries;  // "-" first
  int categoryChoice = -1;                      // index into categoryEntries, -1 none
  bool newEnabled = false;
  bool changeEnabled = false;
  bool nameMarkerShown = true;
  // The price may stay empty; a text that is no amount is marked and keeps New and Change disabled.
  bool priceMarkerShown = false;

  std::vector<std::u16string> columnTitles() const;
  // The text of the chosen category entry, "-" when none is chosen.
  std::u16string categoryText() const;

  void OnInitDialog();
  void fillItemList();
  void fillCategoryCombo();
  // The item of the selection mark's row into the fields, when it is another than the one shown.
  void showSelectedItem();
  void updateButtons();
  void onNew();
  // Also Enter, which does nothing while Change is disabled.
  void onChange();
  // Also the Delete key in the list.
  void onDelete();
  // The check boxes as the window shows them now, one per row: each that differs from its item
  // is written, one step per item.
  void onItemCheckToggled(const std::vector<bool>& checks);
  void onHideChecked();
  void onChooseCategory();
  void onCalculate();
  void onUndo();
  void onRedo();

 private:
  // The entry equal to text, else the first after "-" that begins with it (letter case not
  // counting); -1 when none does.
  int entryFor(const std::u16string& text) const;
  void afterReplay(bool categoryStep);

  CShoppingItem* itemOfRow(int row);
};
