#pragma once
// The new-transaction sheet: the general page, then the repeat page, over their controllers,
// with the OK caption of the language table.

#include "gui/controls/CKSPropertySheet.h"

class CPageCNTGeneral;
class CPageCNTGeneralWindow;
class CPageCNTRepeat;
class CPageCNTRepeatWindow;

class NewTransactionSheet : public CKSPropertySheet {
 public:
  // The controllers have their members; the pages run their OnInitDialog.
  NewTransactionSheet(wxWindow* parent, const wxString& caption, const wxString& title, CPageCNTGeneral& general,
                      CPageCNTRepeat& repeat);

  // The pages' fields into their controllers and the repeat page's choices stored, as the sheet
  // closes.
  void readPages();
  CPageCNTGeneralWindow* generalPage() const { return general_; }
  CPageCNTRepeatWindow* repeatPage() const { return repeat_; }

 private:
  CPageCNTRepeat& repeatController_;
  CPageCNTGeneralWindow* general_ = nullptr;
  CPageCNTRepeatWindow* repeat_ = nullptr;
};
