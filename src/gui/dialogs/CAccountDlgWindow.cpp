/*
 * Shows the accounts controller's rows and fields and passes the user's actions to it. Buttons,
 * row selections and keys hand a controller method to run(). readFields() and showController() are
 * the two directions of the copy: from the controls into the controller's texts, and from its
 * rows, texts and flags back into the controls. showing_ keeps list selections made by
 * showController() from coming back as the user's.
 */
#include "gui/dialogs/CAccountDlgWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbase.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CAccountDlg.h"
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

CAccountDlgWindow::CAccountDlgWindow(wxWindow* parent, CAccountDlg& controller)
    : wxDialog(parent, wxID_ANY, _("Accounts"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  // The controller's language must be set before the window is made: the column headings are read
  // from it here.
  const CLanguage& language = *controller_.language;
  const int gap = FromDIP(8);

  // The list with its three small buttons underneath, framed by label 1244.
  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(350, 260)));
  // Columns 0 and 1 start with no width: the first stays empty and the second carries the
  // account's id.
  list_->insertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 0);
  list_->insertColumn(1, toWx(language.currentTexts(89)), wxLIST_FORMAT_LEFT, 0);
  list_->insertColumn(2, toWx(language.currentTexts(170)), wxLIST_FORMAT_LEFT, FromDIP(130));
  list_->insertColumn(3, toWx(language.currentTexts(64)), wxLIST_FORMAT_LEFT, FromDIP(80));
  list_->insertColumn(4, toWx(language.currentTexts(160)), wxLIST_FORMAT_LEFT, FromDIP(137));
  // One-pixel lines on the left, bottom and right close the list's frame around the buttons.
  auto* frame = new wxPanel(this, ID_BUTTON_FRAME);
  frame->Bind(wxEVT_PAINT, [frame](wxPaintEvent&) {
    wxPaintDC dc(frame);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    const wxSize size = frame->GetClientSize();
    // DrawLine leaves out its end point, so the corners fall to the following line. In a panel of
    // 100 by 30 the left line covers y 0 to 28, the bottom one x 0 to 98 at y 29, and the right
    // one y 0 to 29 at x 99.
    dc.DrawLine(0, 0, 0, size.y - 1);
    dc.DrawLine(0, size.y - 1, size.x - 1, size.y - 1);
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
  });
  up_ = new CKySmbButton(frame, ID_UP, 233);
  down_ = new CKySmbButton(frame, ID_DOWN, 234);
  delete_ = new CKySmbButton(frame, ID_DELETE);
  up_->SetToolTip(_("Move up"));
  down_->SetToolTip(_("Move down"));
  delete_->SetToolTip(_("Delete"));
  auto* smallButtons = new wxBoxSizer(wxHORIZONTAL);
  smallButtons->Add(up_, 0, wxALL, FromDIP(2));
  smallButtons->Add(down_, 0, wxALL, FromDIP(2));
  smallButtons->AddStretchSpacer();
  smallButtons->Add(delete_, 0, wxALL, FromDIP(2));
  frame->SetSizer(smallButtons);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(list_, 1, wxEXPAND);
  left->Add(frame, 0, wxEXPAND);

  // The fields of the selected account.
  auto* grid = new wxFlexGridSizer(3, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  // Row 5, counted from 0, is the notes row: it takes the spare height, as column 1 with the
  // fields takes the spare width.
  grid->AddGrowableRow(5, 1);
  // Each label is made just before its field: GTK gives a label's mnemonic to the window made
  // after it.
  auto label = [&](const wxString& text, int flags = wxALIGN_CENTER_VERTICAL) {
    grid->Add(new wxStaticText(this, wxID_ANY, text), 0, flags);
  };
  // The label has filled the first of the row's three cells, so two more must follow, a spacer if
  // need be, for the next label to start a new row.
  auto place = [&](wxWindow* field, CKyStatic* mark) {
    grid->Add(field, 1, wxEXPAND);
    if (mark != nullptr) {
      // A hidden mark keeps its space, so the fields do not move when it appears.
      grid->Add(mark, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    } else {
      grid->AddSpacer(0);
    }
  };
  const wxSize fieldSize(FromDIP(200), -1);
  label(_("Account Na&me:"));
  name_ = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, fieldSize);
  nameMark_ = fintrel::gui::requiredMarker(this, ID_NAME_MARK);
  place(name_, nameMark_);
  label(_("Account N&umber:"));
  number_ = new wxTextCtrl(this, ID_NUMBER, wxString(), wxDefaultPosition, fieldSize);
  place(number_, nullptr);
  label(_("Account &Type:"));
  type_ = new wxChoice(this, ID_TYPE);
  // The texts go in unsorted and in the controller's order, because typeIndex is used as the
  // position in this choice.
  for (const std::u16string& text : controller_.typeTexts()) type_->Append(toWx(text));
  typeMark_ = fintrel::gui::requiredMarker(this, ID_TYPE_MARK);
  place(type_, typeMark_);
  label(_("Cu&rrency:"));
  currency_ = new wxChoice(this, ID_CURRENCY);
  for (const std::u16string& text : controller_.currencyNames()) currency_->Append(toWx(text));
  place(currency_, nullptr);
  label(_("&Bank Name:"));
  bank_ = new wxTextCtrl(this, ID_BANK, wxString(), wxDefaultPosition, fieldSize);
  place(bank_, nullptr);
  label(_("N&otes:"), wxALIGN_TOP);
  notes_ = new wxTextCtrl(this, ID_NOTES, wxString(), wxDefaultPosition, wxSize(fieldSize.x, FromDIP(70)),
                          wxTE_MULTILINE);
  place(notes_, nullptr);
  // GTK limits single-line fields only.
  for (wxTextCtrl* field : {name_, number_, bank_}) field->SetMaxLength(CAccountDlg::maxFieldLength);
  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(fintrel::gui::requiredMarker(this, ID_LEGEND_MARK), 0, wxALIGN_CENTER_VERTICAL);
  legend->Add(new wxStaticText(this, wxID_ANY, _(" - required")), 0, wxALIGN_CENTER_VERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(grid, 1, wxEXPAND);
  right->Add(legend, 0, wxTOP, gap);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 1, wxEXPAND);
  body->Add(right, 0, wxEXPAND | wxLEFT, FromDIP(12));

  change_ = new wxButton(this, ID_CHANGE, _("&Change"));
  new_ = new wxButton(this, ID_NEW, _("&New"));
  // Enter changes the selected account (the key hook adds one when none is selected).
  change_->SetDefault();
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(change_, 0, wxRIGHT, gap);
  buttons->Add(new_, 0, wxRIGHT, gap);
  buttons->Add(close, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, FromDIP(12));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);

  // OnInitDialog has to come first, since showController() only copies what the controller holds.
  // The handlers are bound after both, so the first filling sets none of them off.
  controller_.OnInitDialog();
  showController();

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] { controller_.onSelectRow(row); });
  });
  name_->Bind(wxEVT_TEXT, fieldChanged());
  type_->Bind(wxEVT_CHOICE, fieldChanged());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onNew(); }); }, ID_NEW);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onChange(); }); }, ID_CHANGE);
  up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.moveUp(); }); });
  down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.moveDown(); }); });
  delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.deleteSelected(); }); });
  finishDialog(list_);
}

// Copies what the user typed or chose into the controller. The currency goes over as text but the
// type as a position, which is -1 while none is chosen.
void CAccountDlgWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.notesText = fromWx(notes_->GetValue());
  controller_.numberText = fromWx(number_->GetValue());
  controller_.bankText = fromWx(bank_->GetValue());
  controller_.currencyText = fromWx(currency_->GetStringSelection());
  controller_.typeIndex = type_->GetSelection();
}

void CAccountDlgWindow::showController() {
  showing_ = true;
  list_->Freeze();
  int row = 0;
  for (const CAccountDlg::Row& entry : controller_.rows) {
    const wxString id = wxString::Format("%d", entry.id);
    // Rows already in the list are rewritten in place, missing ones added and surplus ones removed
    // from the end. With 5 rows listed and 3 in the controller, 0 to 2 are updated, then 4 and 3
    // deleted.
    if (row < list_->getItemCount()) {
      list_->updateItem(row, 0, wxString());
      list_->updateItem(row, 1, id);
      list_->updateItem(row, 2, toWx(entry.name));
      list_->updateItem(row, 3, toWx(entry.type));
      list_->updateItem(row, 4, toWx(entry.currency));
    } else {
      list_->insertItem(row, wxString());
      list_->addSubItem(row, 1, id);
      list_->addSubItem(row, 2, toWx(entry.name));
      list_->addSubItem(row, 3, toWx(entry.type));
      list_->addSubItem(row, 4, toWx(entry.currency));
    }
    ++row;
  }
  while (list_->getItemCount() > row) list_->deleteItem(list_->getItemCount() - 1);
  list_->selectItem(controller_.selectionMark);
  list_->Thaw();

  // ChangeValue sends no text event, so filling the name does not set off the handler bound to it.
  name_->ChangeValue(toWx(controller_.nameText));
  notes_->ChangeValue(toWx(controller_.notesText));
  number_->ChangeValue(toWx(controller_.numberText));
  bank_->ChangeValue(toWx(controller_.bankText));
  type_->SetSelection(controller_.typeIndex);
  // The first currency whose name begins with the text, as a combo's search finds it.
  const wxString currency = toWx(controller_.currencyText).Lower();
  // Case does not matter: "eur" finds the first name that starts with "EUR". An empty text is
  // ruled out because every name begins with it; without a match the choice stays as it is.
  for (unsigned i = 0; i < currency_->GetCount(); ++i) {
    if (!currency.empty() && currency_->GetString(i).Lower().StartsWith(currency)) {
      currency_->SetSelection(static_cast<int>(i));
      break;
    }
  }
  showing_ = false;
  showStates();
}

void CAccountDlgWindow::showStates() {
  // The keeper is made before any control is hidden or disabled, and handTo() is called only after
  // the last of these changes, with the list as its target.
  const fintrel::gui::FocusKeeper focus(this);
  nameMark_->Show(controller_.nameMarkerShown);
  typeMark_->Show(controller_.typeMarkerShown);
  new_->Enable(controller_.newEnabled);
  change_->Enable(controller_.changeEnabled);
  for (wxWindow* button : {static_cast<wxWindow*>(up_), static_cast<wxWindow*>(down_), static_cast<wxWindow*>(delete_)})
    button->Enable(controller_.rowButtonsEnabled);
  focus.handTo(list_);
}

void CAccountDlgWindow::onCharHook(wxKeyEvent& event) {
  if (undoKeys(event)) return;
  const int key = event.GetKeyCode();
  // Enter changes the account from wherever the focus is, except in the notes, where it starts a
  // new line, and on a button, which it presses.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
      FindFocus() != notes_ && dynamic_cast<wxButton*>(FindFocus()) == nullptr) {
    run([this] { controller_.onChange(); });
    return;
  }
  // Delete acts on the account only while the focus is in the list or a window inside it; in a
  // text field it falls through to Skip() and edits the text.
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && FindFocus() != nullptr &&
      (FindFocus() == list_ || list_->IsDescendant(FindFocus()))) {
    run([this] { controller_.deleteSelected(); });
    return;
  }
  event.Skip();
}
