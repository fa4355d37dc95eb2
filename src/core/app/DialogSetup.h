#pragma once
// Hands an editing dialog's controller the document's members it works on.

#include "core/app/IDialogHost.h"

class CAccountDlg;
class CDay;
class CDetailTransactionDlg;
class CDialogSearch;
class CPageCNTGeneral;

namespace fintrel {

void setUpDialog(CAccountDlg& dialog, const DocumentMembers& members);
// The day shown and its opening total.
void setUpDialog(CDetailTransactionDlg& dialog, const DocumentMembers& members, CDay& day, double openingTotal);
void setUpDialog(CPageCNTGeneral& page, const DocumentMembers& members);
void setUpDialog(CDialogSearch& dialog, const DocumentMembers& members);

}  // namespace fintrel
