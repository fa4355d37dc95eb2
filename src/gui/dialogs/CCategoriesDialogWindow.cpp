/*
 * Edits categories and their budgets through a controller that holds the state. The buttons and a
 * row selection follow one path: readFields() copies the texts into the controller, one of its
 * methods acts, and showAll() writes rows, fields and states back. Typing takes a shorter path
 * that ends in showStates(), which leaves the texts alone. While the window updates its own
 * controls, showing_ is set and the list and text handlers ignore what they receive.
 */
#include "gui/dialogs/CCategoriesDialogWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CCategoriesDialog.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySmbButton.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/controls/FocusKeeper.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// Numbers under which the controller's language is asked for the headings of the four list
// columns.
constexpr int kTextId = 93;
constexpr int kTextCategory = 50;
constexpr int kTextType = 64;
constexpr int kTextBudget = 217;

}  // namespace

CCategoriesDialogWindow::CCategoriesDialogWindow(wxWindow* parent, CCategoriesDialog& controller)
    : wxDialog(parent, wxID_ANY, _("Categories"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  // The controller is set up before any control is made; the month names, the headings and
  // showAll() below all read from it.
  controller_.initDialog();
  const int gap = FromDIP(6);

  // The list with its Up, Down and Delete buttons.
  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(400, 380)));
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  up_ = new CKySmbButton(this, ID_UP, 233);
  down_ = new CKySmbButton(this, ID_DOWN, 234);
  delete_ = new CKySmbButton(this, ID_DELETE, 251);
  up_->SetToolTip(_("Move Up"));
  down_->SetToolTip(_("Move Down"));
  delete_->SetToolTip(_("Delete"));
  for (CKySmbButton* button : {up_, down_, delete_}) tools->Add(button, 0, wxRIGHT, gap);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(list_, 1, wxEXPAND);
  left->Add(tools, 0, wxTOP, gap);

  // Name and type.
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  // N is New's letter.
  nameRow->Add(new wxStaticText(this, wxID_ANY, _("Nam&e:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  name_ = new wxTextCtrl(this, ID_NAME);
  name_->SetMaxLength(128);
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL);
  nameMarker_ = fintrel::gui::requiredMarker(this, wxID_ANY);
  // The marker's space stays reserved while it is hidden, so the name field keeps its width when
  // the marker comes and goes.
  nameRow->Add(nameMarker_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);

  auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Type"));
  // wxRB_GROUP starts a group of its own, separate from the budget buttons. The position in types_
  // is the controller's typeChoice: 0 expense, 1 income, 2 subcategory.
  types_[0] = new wxRadioButton(typeBox->GetStaticBox(), ID_EXPENSE, _("E&xpense"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
  types_[1] = new wxRadioButton(typeBox->GetStaticBox(), ID_INCOME, _("&Income"));
  types_[2] = new wxRadioButton(typeBox->GetStaticBox(), ID_SUBCATEGORY, _("&Subcategory of"));
  parent_ = new wxChoice(typeBox->GetStaticBox(), ID_PARENT);
  parentMarker_ = fintrel::gui::requiredMarker(typeBox->GetStaticBox(), wxID_ANY);
  typeBox->Add(types_[0], 0, wxBOTTOM, gap / 2);
  typeBox->Add(types_[1], 0, wxBOTTOM, gap / 2);
  auto* parentRow = new wxBoxSizer(wxHORIZONTAL);
  parentRow->Add(types_[2], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  parentRow->Add(parent_, 1, wxALIGN_CENTER_VERTICAL);
  parentRow->Add(parentMarker_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  typeBox->Add(parentRow, 0, wxEXPAND | wxBOTTOM, gap / 2);

  // Budget.
  auto* budgetBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Budget"));
  wxWindow* box = budgetBox->GetStaticBox();
  // A second group, independent of the types. The positions are the values of budgetKindChoice, so
  // the order here and in the controller must agree.
  budgetKinds_[0] = new wxRadioButton(box, ID_NONE, _("N&one"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  budgetKinds_[1] = new wxRadioButton(box, ID_AVERAGE, _("&Average Amount"));
  budgetKinds_[2] = new wxRadioButton(box, ID_MONTHLY, _("&Monthly"));
  average_ = new wxTextCtrl(box, ID_AVERAGE_AMOUNT);
  average_->SetMaxLength(25);
  budgetBox->Add(budgetKinds_[0], 0, wxBOTTOM, gap / 2);
  auto* averageRow = new wxBoxSizer(wxHORIZONTAL);
  averageRow->Add(budgetKinds_[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  averageRow->Add(average_, 1, wxALIGN_CENTER_VERTICAL);
  averageMarker_ = fintrel::gui::requiredMarker(box, wxID_ANY);
  averageRow->Add(averageMarker_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  budgetBox->Add(averageRow, 0, wxEXPAND | wxBOTTOM | wxRIGHT, gap / 2);
  auto* monthlyRow = new wxBoxSizer(wxHORIZONTAL);
  monthlyRow->Add(budgetKinds_[2], 0, wxALIGN_CENTER_VERTICAL);
  monthsMarker_ = fintrel::gui::requiredMarker(box, wxID_ANY);
  monthlyRow->Add(monthsMarker_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  budgetBox->Add(monthlyRow, 0, wxBOTTOM, gap / 2);
  auto* monthsGrid = new wxFlexGridSizer(6, 4, gap / 2, gap);
  monthsGrid->AddGrowableCol(1);
  monthsGrid->AddGrowableCol(3);
  for (int i = 0; i < 6; ++i) {
    for (int half = 0; half < 2; ++half) {
      // Each grid row holds one month of either half year: i = 2 gives m = 2 and m = 8, the third
      // and the ninth month. The arrays count from 0 but monthName() from 1, hence the m + 1.
      const int m = i + half * 6;
      monthLabels_[m] = new wxStaticText(box, wxID_ANY, toWx(controller_.monthName(m + 1)) + ":");
      months_[m] = new wxTextCtrl(box, kMonthIds[static_cast<size_t>(m)]);
      // Room for an amount of nine digits and two decimals, with some more for the field's border.
      months_[m]->SetMinSize(wxSize(GetTextExtent("000000000.00").x + FromDIP(16), -1));
      months_[m]->SetMaxLength(25);
      monthsGrid->Add(monthLabels_[m], 0, wxALIGN_CENTER_VERTICAL);
      monthsGrid->Add(months_[m], 1, wxEXPAND);
    }
  }
  budgetBox->Add(monthsGrid, 0, wxEXPAND | wxLEFT, FromDIP(16));
  // The box draws its frame under its children: they keep clear of it.
  budgetBox->GetItem(monthsGrid)->SetFlag(wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM);
  budgetBox->GetItem(monthsGrid)->SetBorder(gap);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(nameRow, 0, wxEXPAND | wxBOTTOM, gap);
  right->Add(typeBox, 0, wxEXPAND | wxBOTTOM, gap);
  right->Add(budgetBox, 0, wxEXPAND);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 1, wxEXPAND | wxRIGHT, FromDIP(10));
  body->Add(right, 0, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(fintrel::gui::requiredMarker(this, wxID_ANY), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
  legend->Add(new wxStaticText(this, wxID_ANY, _("- required")), 0, wxALIGN_CENTER_VERTICAL);
  buttons->Add(legend, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  change_ = new wxButton(this, ID_CHANGE, _("&Change"));
  new_ = new wxButton(this, ID_NEW, _("&New"));
  buttons->Add(change_, 0, wxRIGHT, gap);
  buttons->Add(new_, 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));

  const CLanguage& texts = controller_.language();
  // The id column starts with no width, though showRows() fills it.
  list_->insertColumn(0, toWx(texts.currentTexts(kTextId)), wxLIST_FORMAT_LEFT, 0);
  list_->insertColumn(1, toWx(texts.currentTexts(kTextCategory)), wxLIST_FORMAT_LEFT, FromDIP(210));
  list_->insertColumn(2, toWx(texts.currentTexts(kTextType)), wxLIST_FORMAT_LEFT, FromDIP(100));
  list_->insertColumn(3, toWx(texts.currentTexts(kTextBudget)), wxLIST_FORMAT_LEFT, FromDIP(67));

  // The controls are filled before the window is fitted, so that the entries of the parent choice
  // count for its size, and before the handlers are bound, so that none of them runs yet.
  showAll();
  SetSizerAndFit(top);

  // Events.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressNew(); }, ID_NEW);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressChange(); }, ID_CHANGE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressDelete(); }, ID_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressUp(); }, ID_UP);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressDown(); }, ID_DOWN);
  // The Close button and the window's close box both lead to close() instead of the dialog's
  // default handling, so that the controller's onClose() runs first.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { close(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { close(); });
  Bind(wxEVT_CHAR_HOOK, &CCategoriesDialogWindow::onKey, this);
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (!showing_) selectRow(static_cast<int>(event.GetIndex()));
  });
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    // The fields are read first, as for the buttons. Only a true result from the controller ends
    // the dialog; otherwise it stays open.
    readFields();
    if (controller_.onRowDoubleClick()) EndModal(wxID_CANCEL);
  });
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (showing_) return;
    // Typing refreshes the markers and buttons only: showAll() would rewrite the very field the
    // user is typing in.
    controller_.nameText = fromWx(name_->GetValue());
    controller_.updateControls();
    showStates();
  });
  parent_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    controller_.parentText = fromWx(parent_->GetStringSelection());
    controller_.updateControls();
    showStates();
  });
  for (wxTextCtrl* budget : months_) budget->Bind(wxEVT_TEXT, &CCategoriesDialogWindow::onBudgetText, this);
  average_->Bind(wxEVT_TEXT, &CCategoriesDialogWindow::onBudgetText, this);
  for (int i = 0; i < 3; ++i) {
    // i is captured by value because the handlers outlive the loop. The choice reaches the
    // controller at the click, which is why readFields() leaves the radio buttons out.
    types_[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      controller_.chooseType(i);
      showStates();
    });
    budgetKinds_[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      controller_.chooseBudgetKind(i);
      showStates();
    });
  }
  name_->SetFocus();
  CentreOnParent();
}

// Copies the texts into the controller. budgetTexts[0] is the average amount and 1 to 12 are the
// months, so months_[0] goes to budgetTexts[1] and months_[11] to budgetTexts[12].
void CCategoriesDialogWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.parentText = fromWx(parent_->GetStringSelection());
  controller_.budgetTexts[0] = fromWx(average_->GetValue());
  for (size_t m = 0; m < 12; ++m) controller_.budgetTexts[m + 1] = fromWx(months_[m]->GetValue());
}

void CCategoriesDialogWindow::onBudgetText(wxCommandEvent&) {
  if (showing_) return;
  // One handler serves the average and the twelve months, so it reads all the fields instead of
  // finding out which one changed.
  readFields();
  controller_.updateControls();
  showStates();
}

// Builds the list anew from the controller's rows. Deleting the items drops the selection and the
// scroll position, so the selected row is set and brought into view again at the end.
void CCategoriesDialogWindow::showRows() {
  list_->deleteAllItems();
  int index = 0;
  for (const CCategoriesDialog::Row& row : controller_.rows) {
    list_->insertItem(index, wxString::Format("%d", row.id), -1, 0, 0, row.bold);
    list_->addSubItem(index, 1, toWx(row.name), 0, row.bold);
    list_->addSubItem(index, 2, toWx(row.typeText), row.color, row.bold);
    list_->addSubItem(index, 3, toWx(row.budgetText), row.color, row.bold);
    ++index;
  }
  list_->selectItem(controller_.selectedRow);
  // A negative selectedRow stands for no selection, which leaves nothing to scroll to.
  if (controller_.selectedRow >= 0) list_->ensureVisible(controller_.selectedRow);
}

// Brings the radio buttons, markers and enabled states in line with the controller without
// touching the texts, so it can run after each typed character.
void CCategoriesDialogWindow::showStates() {
  const fintrel::gui::FocusKeeper focus(this);
  showing_ = true;
  // Both choices are used as positions in arrays of three, so the controller must keep them within
  // 0 to 2.
  types_[static_cast<size_t>(controller_.typeChoice)]->SetValue(true);
  budgetKinds_[static_cast<size_t>(controller_.budgetKindChoice)]->SetValue(true);
  parent_->Enable(controller_.typeChoice == CCategoriesDialog::Subcategory);
  average_->Enable(controller_.averageEnabled());
  for (size_t m = 0; m < 12; ++m) {
    months_[m]->Enable(controller_.monthsEnabled());
    monthLabels_[m]->Enable(controller_.monthsEnabled());
  }
  nameMarker_->Show(controller_.nameMarkerShown);
  parentMarker_->Show(controller_.parentMarkerShown);
  // One flag serves both budget markers: it shows beside the average or the months, whichever is
  // enabled, and beside neither when both are disabled.
  averageMarker_->Show(controller_.budgetMarkerShown && controller_.averageEnabled());
  monthsMarker_->Show(controller_.budgetMarkerShown && controller_.monthsEnabled());
  new_->Enable(controller_.newEnabled);
  change_->Enable(controller_.changeEnabled);
  delete_->Enable(controller_.deleteEnabled);
  up_->Enable(controller_.upEnabled);
  down_->Enable(controller_.downEnabled);
  focus.handTo(list_);
  showing_ = false;
}

// Writes the controller's whole state into the window, rows first and enabled states last.
void CCategoriesDialogWindow::showAll() {
  showing_ = true;
  showRows();
  name_->ChangeValue(toWx(controller_.nameText));
  parent_->Clear();
  for (const std::u16string& choice : controller_.parentChoices) parent_->Append(toWx(choice));
  // The choices must be in place before the selection is set, since Clear() has dropped the former
  // entries and selection.
  parent_->SetStringSelection(toWx(controller_.parentText));
  average_->ChangeValue(toWx(controller_.budgetTexts[0]));
  for (size_t m = 0; m < 12; ++m) months_[m]->ChangeValue(toWx(controller_.budgetTexts[m + 1]));
  // showing_ is a plain flag and not a counter: showStates() sets and clears it itself, so it is
  // called only after the guarded part is over.
  showing_ = false;
  showStates();
}

// The fields are read before the controller changes rows, because showAll() then overwrites them
// with the texts it holds for the new selection.
void CCategoriesDialogWindow::selectRow(int row) {
  readFields();
  controller_.selectRow(row);
  showAll();
}

// New, Change, Delete, Up and Down keep the same order: read, act, show. The reading makes sure
// that the controller acts on the texts on the screen.
void CCategoriesDialogWindow::pressNew() {
  readFields();
  controller_.onNew();
  showAll();
}

void CCategoriesDialogWindow::pressChange() {
  readFields();
  controller_.onChange();
  showAll();
}

void CCategoriesDialogWindow::pressDelete() {
  readFields();
  controller_.onDelete();
  showAll();
}

void CCategoriesDialogWindow::pressUp() {
  readFields();
  controller_.moveUp();
  showAll();
}

void CCategoriesDialogWindow::pressDown() {
  readFields();
  controller_.moveDown();
  showAll();
}

// There is no readFields() here or in redo(): showAll() replaces the contents of the fields with
// what the controller holds after the step.
void CCategoriesDialogWindow::undo() {
  controller_.onUndo();
  showAll();
}

void CCategoriesDialogWindow::redo() {
  controller_.onRedo();
  showAll();
}

void CCategoriesDialogWindow::close() {
  controller_.onClose();
  // EndModal is allowed only for a dialog shown modally. Otherwise the window is just hidden and
  // not destroyed, so it can be shown again.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
  } else {
    Hide();
  }
}

// Sees the keys before the focused control does: undo and redo first, then Delete in the list,
// then Enter. A key not used here must be passed on with Skip(), or typing in the fields would
// stop working.
void CCategoriesDialogWindow::onKey(wxKeyEvent& event) {
  if (fintrel::gui::handleDialogUndoKeys(event, [this] { undo(); }, [this] { redo(); })) return;
  const wxWindow* focus = wxWindow::FindFocus();
  // The focus can be on a window inside the list, hence the look at the parent. Elsewhere Delete
  // goes on to the focused field and edits its text.
  if (event.GetKeyCode() == WXK_DELETE && event.GetModifiers() == 0 && focus != nullptr &&
      (focus == list_ || focus->GetParent() == list_)) {
    pressDelete();
    return;
  }
  // Enter adds or changes, and the dialog stays open; on a button it presses that button.
  if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) &&
      dynamic_cast<const wxButton*>(focus) == nullptr && focus != list_ &&
      (focus == nullptr || focus->GetParent() != list_)) {
    // The same order as for the buttons: onOK() has to find the current texts, and showAll() shows
    // what it made of them.
    readFields();
    controller_.onOK();
    showAll();
    return;
  }
  event.Skip();
}
