/*
 * Builds two pages over controllers the caller owns and, on request, carries what was entered back
 * to them. The constructor adds both pages before finishLayout; readPages has to be called while
 * the page windows still exist.
 */
#include "gui/dialogs/NewTransactionSheet.h"

#include <wx/bookctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"

NewTransactionSheet::NewTransactionSheet(wxWindow* parent, const wxString& caption, const wxString& title,
                                         CPageCNTGeneral& general, CPageCNTRepeat& repeat)
    : CKSPropertySheet(caption, parent), repeatController_(repeat) {
  SetTitle(title);
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetLabel(fintrel::gui::toWx(general.okCaption()));
  general_ = new CPageCNTGeneralWindow(bookCtrl(), general);
  addPage(general_, _("General"));
  repeat_ = new CPageCNTRepeatWindow(bookCtrl(), repeat);
  addPage(repeat_, _("Frequency"));
  finishLayout();
  CentreOnParent();
}

void NewTransactionSheet::readPages() {
  general_->readFields();
  repeat_->readFields();
  // Comes after the repeat page's readFields, so that the controller stores what the page holds
  // now.
  repeatController_.storeSelections();
}
