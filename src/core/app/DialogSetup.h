#pragma once
// Hands an editing dialog's controller the document's members it works on.

#include "core/app/IDialogHost.h"

class CAccountDlg;
class CDay;
class CDetailTransactionDlg;
class CDlgExchangeRates;
class CPageCNTGeneral;

namespace fintrel {

void setUpDialog(CAccountDlg& dialog, const DocumentMembers& members);
// The day shown and its opening total.
void setUpDialog(CDetailTransactionDlg& dialog, const DocumentMembers& members, CDay& day, double openingTotal);
void setUpDialog(CPageCNTGeneral& page, const DocumentMembers& members);
// The currency list; its download's fetcher and wait dialog are the caller's.
void setUpDialog(CDlgExchangeRates& dialog, const DocumentMembers& members, bool automatic);

}  // namespace fintrel
