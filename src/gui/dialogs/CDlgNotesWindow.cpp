/*
 * Edits one note in a resizable modal dialog. The text comes from the controller when the window
 * is built and goes back when it ends: "Close" passes the field's text to onClose, "Delete" calls
 * onDelete instead. Both give wxID_CANCEL as the result, so the caller has to look at the
 * controller and not at the result.
 */
#include "gui/dialogs/CDlgNotesWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgNotes.h"
#include "gui/app/WxText.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgNotesWindow::CDlgNotesWindow(wxWindow* parent, CDlgNotes& controller)
    : wxDialog(parent, wxID_ANY, _("Note"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  const int gap = FromDIP(10);
  text_ = new wxTextCtrl(this, ID_TEXT, toWx(controller_.noteText), wxDefaultPosition, FromDIP(wxSize(360, 180)),
                         wxTE_MULTILINE);
  auto* remove = new wxButton(this, ID_DELETE, _("&Delete"));
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  close->SetDefault();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(remove, 0, wxRIGHT, FromDIP(6));
  buttons->Add(close, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(text_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  top->Add(buttons, 0, wxEXPAND | wxALL, gap);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);

  // Both end alike; the document stores what the controller holds then. Escape and the close box
  // press "Close".
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    controller_.onDelete();
    // ChangeValue empties the field without sending a text event.
    text_->ChangeValue(wxString());
    EndModal(wxID_CANCEL);
  }, ID_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    controller_.onClose(fromWx(text_->GetValue()));
    // Skipping lets wxDialog's own handler end the dialog; without it "Close" would store the text
    // and stay open.
    event.Skip();
  }, wxID_CANCEL);
  text_->SetFocus();
  // The caret goes behind the existing text, so typing continues the note.
  text_->SetInsertionPointEnd();
  CentreOnParent();
}
