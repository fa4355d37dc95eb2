/*
 * Builds dialog button rows and relabels message boxes with texts from wxGetStockLabel. The row is
 * made of buttons from createStandardButton, so their labels are set explicitly while their ids
 * still drive the dialog's usual handling.
 */
#include "gui/controls/DialogButtons.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stockitem.h>

namespace fintrel::gui {

wxButton* createStandardButton(wxWindow* parent, wxWindowID id) {
  // Made with its id, the button would take GTK's stock label; the id follows once it is made.
  auto* button = new wxButton(parent, wxID_ANY, wxGetStockLabel(id));
  button->SetId(id);
  return button;
}

wxSizer* createDialogButtons(wxDialog& dialog, long flags, bool separated) {
  auto* buttons = new wxStdDialogButtonSizer();
  wxButton* ok = nullptr;
  if ((flags & wxOK) != 0) {
    ok = createStandardButton(&dialog, wxID_OK);
    buttons->AddButton(ok);
  }
  if ((flags & wxCANCEL) != 0) buttons->AddButton(createStandardButton(&dialog, wxID_CANCEL));
  // Without an OK button the dialog keeps its default button, focus and affirmative id.
  if (ok != nullptr) {
    ok->SetDefault();
    ok->SetFocus();
    dialog.SetAffirmativeId(wxID_OK);
  }
  // Realize puts the added buttons in the platform's order, so it must follow the last AddButton.
  buttons->Realize();
  if (!separated) return buttons;
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticLine(&dialog, wxID_ANY), wxSizerFlags().Expand().DoubleBorder(wxBOTTOM));
  column->Add(buttons, wxSizerFlags().Expand());
  return column;
}

void labelMessageButtons(wxMessageDialog& dialog, long style) {
  const wxString ok = wxGetStockLabel(wxID_OK);
  const wxString cancel = wxGetStockLabel(wxID_CANCEL);
  const wxString yes = wxGetStockLabel(wxID_YES);
  const wxString no = wxGetStockLabel(wxID_NO);
  // Yes and No are tested first because wxCANCEL can accompany them; tested first, it would choose
  // the OK and Cancel labels.
  if ((style & wxYES_NO) != 0) {
    if ((style & wxCANCEL) != 0)
      dialog.SetYesNoCancelLabels(yes, no, cancel);
    else
      dialog.SetYesNoLabels(yes, no);
  } else if ((style & wxCANCEL) != 0) {
    dialog.SetOKCancelLabels(ok, cancel);
  } else {
    dialog.SetOKLabel(ok);
  }
}

}  // namespace fintrel::gui
