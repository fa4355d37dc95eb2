/*
 * Edits the shopping list through one set of fields below the list. Selecting a row makes the
 * controller load that item into the fields; Change, New, Delete and the other commands run a
 * controller handler through run, which comes from ControllerWindow. readFields carries the
 * controls' contents to the controller and showController carries its state back. While showing_
 * is set, events caused by that refresh are ignored, so a refresh cannot start another handler.
 */
#include "gui/dialogs/CDlgShopingListWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <vector>

#include "core/dialogs/CDlgShopingList.h"
#include "core/storage/CellLimits.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySmbButton.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/dialogs/CategoryChoice.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgShopingListWindow::CDlgShopingListWindow(wxWindow* parent, CDlgShopingList& controller)
    : wxDialog(parent, wxID_ANY, _("Shopping List"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  const int gap = FromDIP(6);

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(680, 220)));
  list_->setCheckListStyle();
  // One title is read for each of the columnCount columns, so the controller has to supply at
  // least that many.
  const std::vector<std::u16string> titles = controller_.columnTitles();
  for (int column = 0; column < CDlgShopingList::columnCount; ++column)
    list_->insertColumn(column, toWx(titles[static_cast<std::size_t>(column)]), wxLIST_FORMAT_LEFT,
                        FromDIP(CDlgShopingList::columnWidths[static_cast<std::size_t>(column)]));
  auto* remove = new CKySmbButton(this, ID_DELETE);
  remove->SetToolTip(_("Delete"));
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  listRow->Add(list_, 1, wxEXPAND);
  listRow->Add(remove, 0, wxLEFT | wxALIGN_TOP, gap);
  hideChecked_ = new wxCheckBox(this, ID_HIDE_CHECKED, _("&Hide Checked Items"));

  // Left: name, category, price, priority. Right: shop and comments.
  auto* fields = new wxFlexGridSizer(6, wxSize(gap, gap));
  // Six columns form two halves of label, field and mark, and each row must fill all six. Where a
  // field has no mark, a spacer takes its cell. Columns 1 and 4 are the fields, which share any
  // extra width.
  fields->AddGrowableCol(1, 1);
  fields->AddGrowableCol(4, 1);
  // Each label is made just before its field: GTK gives a label's mnemonic to the window made
  // after it.
  const auto label = [&](const wxString& text) {
    fields->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };

  label(_("N&ame:"));
  name_ = new wxTextCtrl(this, ID_NAME);
  fields->Add(name_, 1, wxEXPAND);
  nameMark_ = fintrel::gui::requiredMarker(this, ID_NAME_MARK);
  fields->Add(nameMark_, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
  label(_("&Shop:"));
  shop_ = new wxTextCtrl(this, ID_SHOP);
  fields->Add(shop_, 1, wxEXPAND);
  fields->AddSpacer(0);

  label(_("Cate&gory:"));
  const fintrel::gui::CategoryChoice category =
      fintrel::gui::makeCategoryChoice(this, ID_CATEGORY, ID_CHOOSE_CATEGORY, gap / 2);
  category_ = category.choice;
  fields->Add(category.row, 1, wxEXPAND);
  fields->AddSpacer(0);
  label(_("C&omments:"));
  comments_ = new wxTextCtrl(this, ID_COMMENTS);
  fields->Add(comments_, 1, wxEXPAND);
  fields->AddSpacer(0);

  label(_("&Price:"));
  price_ = new wxTextCtrl(this, ID_PRICE);
  auto* calculate = new wxButton(this, ID_CALCULATE, _("Ca&lculate"));
  auto* priceRow = new wxBoxSizer(wxHORIZONTAL);
  priceRow->Add(price_, 1, wxALIGN_CENTER_VERTICAL);
  priceRow->Add(calculate, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap / 2);
  fields->Add(priceRow, 1, wxEXPAND);
  priceMark_ = fintrel::gui::requiredMarker(this, ID_PRICE_MARK);
  fields->Add(priceMark_, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
  label(_("Priority:"));
  // wxRB_GROUP starts a group that the next two buttons join, so they must be created one after
  // another. A button's index is the controller's priority value: 0 is Low, 1 Normal and 2 High.
  priorities_[0] = new wxRadioButton(this, ID_LOW, _("Lo&w"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  priorities_[1] = new wxRadioButton(this, ID_NORMAL, _("No&rmal"));
  priorities_[2] = new wxRadioButton(this, ID_HIGH, _("H&igh"));
  auto* priorityRow = new wxBoxSizer(wxHORIZONTAL);
  for (wxRadioButton* radio : priorities_) priorityRow->Add(radio, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
  fields->Add(priorityRow, 1, wxEXPAND);
  fields->AddSpacer(0);

  // No text is longer than the cell that stores it.
  for (wxTextCtrl* field : {name_, shop_, price_}) field->SetMaxLength(fintrel::kLongestNameCell);
  comments_->SetMaxLength(fintrel::kLongestTextCell);

  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(fintrel::gui::requiredMarker(this, ID_LEGEND_MARK), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
  legend->Add(new wxStaticText(this, wxID_ANY, _("- required")), 0, wxALIGN_CENTER_VERTICAL);
  change_ = new wxButton(this, ID_CHANGE, _("&Change"));
  new_ = new wxButton(this, ID_NEW, _("&New"));
  // Enter changes the selected item.
  change_->SetDefault();
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(legend, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(change_, 0, wxRIGHT, gap);
  buttons->Add(new_, 0, wxRIGHT, gap);
  buttons->Add(close, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(listRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  top->Add(hideChecked_, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  top->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);

  // Opened and shown before any handler is bound, so the first filling of the controls reaches no
  // handler.
  controller_.OnInitDialog();
  showController();

  // showController selects a row itself; the showing_ test keeps that from being taken for a click
  // by the user.
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] {
      // showSelectedItem is given no row, so the mark has to be set before it.
      controller_.selectionMark = row;
      controller_.showSelectedItem();
    });
  });
  // Setting the checks during a refresh must not count as the user toggling them.
  list_->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent&) {
    if (!showing_) onChecks();
  });
  // Only the two fields that carry a required mark are watched. Shop and comments are read without
  // following each keystroke.
  for (wxTextCtrl* field : {name_, price_})
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (showing_) return;
      run([this] { controller_.updateButtons(); });
    });
  hideChecked_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([this] { controller_.onHideChecked(); }); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onNew(); }); }, ID_NEW);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onChange(); }); }, ID_CHANGE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onDelete(); }); }, ID_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onChooseCategory(); }); },
       ID_CHOOSE_CATEGORY);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onCalculate(); }); }, ID_CALCULATE);
  finishDialog(list_);
}

void CDlgShopingListWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.priceText = fromWx(price_->GetValue());
  controller_.shopText = fromWx(shop_->GetValue());
  controller_.commentsText = fromWx(comments_->GetValue());
  // This is -1 when no category is chosen.
  controller_.categoryChoice = category_->GetSelection();
  // If no button is set, the controller keeps the priority it had.
  for (int level = 0; level < 3; ++level)
    if (priorities_[level]->GetValue()) controller_.priority = level;
}

// Refreshes the list in place instead of clearing it. With five rows shown and three in the
// controller, rows 0 to 2 are rewritten and the last two deleted; with three shown and five
// wanted, two are inserted. Then the fields, marks and button states follow. There must be no way
// out before the end, since showing_ would stay set and the handlers that test it would stop
// responding.
void CDlgShopingListWindow::showController() {
  showing_ = true;
  list_->Freeze();
  int row = 0;
  for (const CDlgShopingList::Row& entry : controller_.rows) {
    if (row < list_->getItemCount()) {
      for (int column = 0; column < CDlgShopingList::columnCount; ++column)
        list_->updateItem(row, column, toWx(entry.cells[static_cast<std::size_t>(column)]), entry.color);
    } else {
      // The insert already makes column 0, so the loop adds cells from column 1.
      list_->insertItem(row, wxString(), -1, entry.color);
      for (int column = 1; column < CDlgShopingList::columnCount; ++column)
        list_->addSubItem(row, column, toWx(entry.cells[static_cast<std::size_t>(column)]), entry.color);
    }
    // Set for every row, because a reused row still has the check of the item it showed before.
    list_->setCheck(row, entry.checked);
    ++row;
  }
  while (list_->getItemCount() > row) list_->deleteItem(list_->getItemCount() - 1);
  // Comes after the surplus rows are gone, so the index refers to the final list. A negative mark
  // means no selection, and there is then nothing to scroll to.
  list_->selectItem(controller_.selectionMark);
  if (controller_.selectionMark >= 0) list_->ensureVisible(controller_.selectionMark);
  list_->Thaw();

  // The selection is an index into these entries, so they are filled first.
  fintrel::gui::fillChoice(category_, controller_.categoryEntries);
  category_->SetSelection(controller_.categoryChoice);
  // ChangeValue, unlike SetValue, sends no text event.
  name_->ChangeValue(toWx(controller_.nameText));
  price_->ChangeValue(toWx(controller_.priceText));
  shop_->ChangeValue(toWx(controller_.shopText));
  comments_->ChangeValue(toWx(controller_.commentsText));
  // A priority outside 0 to 2 has no button and leaves the present choice as it is.
  if (controller_.priority >= 0 && controller_.priority <= 2) priorities_[controller_.priority]->SetValue(true);
  hideChecked_->SetValue(controller_.hideChecked);
  nameMark_->Show(controller_.nameMarkerShown);
  priceMark_->Show(controller_.priceMarkerShown);
  new_->Enable(controller_.newEnabled);
  change_->Enable(controller_.changeEnabled);
  showing_ = false;
}

void CDlgShopingListWindow::onChecks() {
  // The checks are collected while the lambda is being made, before run starts, so the handler
  // gets the list as the user left it.
  run([this, checks = checksOf(*list_)] { controller_.onItemCheckToggled(checks); });
}

// Sees keys before the focused control does. Undo and redo come first; a key handled here goes no
// further.
void CDlgShopingListWindow::onCharHook(wxKeyEvent& event) {
  if (undoKeys(event)) return;
  wxWindow* focus = FindFocus();
  // The focus may be on a child window inside the list, which counts as the list too.
  const bool inList = focus != nullptr && (focus == list_ || list_->IsDescendant(focus));
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // A focused button keeps Enter for itself, so Enter on New presses New. With no focus at all the
  // cast gives null and Enter still means Change.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && modifiers == wxMOD_NONE &&
      dynamic_cast<wxButton*>(focus) == nullptr) {
    // Enter changes the selected item (while Change is enabled) and never closes the list.
    run([this] { controller_.onChange(); });
    return;
  }
  // Only in the list does Delete remove the item; in a text field it has to go on deleting
  // characters.
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && modifiers == wxMOD_NONE && inList) {
    run([this] { controller_.onDelete(); });
    return;
  }
  // Without Skip, ordinary typing and Tab would never reach the controls.
  event.Skip();
}
