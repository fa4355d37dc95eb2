#pragma once
// Hands an editing dialog's controller the document's members it works on.

#include "core/app/IDialogHost.h"

class CAccountDlg;
class CDay;
class CDetailTransactionDlg;
class CDlgExchangeRates;
class CDlgShopingList;
class CDlgExport;
class CDlgImport;
class CPageCNTGeneral;
class CPageProperties;
class CPageCNTRepeat;

namespace fintrel {
class VerifySheet;
}

namespace fintrel {

void setUpDialog(CAccountDlg& dialog, const DocumentMembers& members);
// The day shown and its opening total.
void setUpDialog(CDetailTransactionDlg& dialog, const DocumentMembers& members, CDay& day, double openingTotal);
void setUpDialog(CPageCNTGeneral& page, const DocumentMembers& members);
// The range starts on the selected day (00:00:00) and ends on the plan's last day.
void setUpDialog(CPageCNTRepeat& page, const DocumentMembers& members, std::int64_t start, std::int64_t end);
// What the sheet hands the document when it closed (ok: with OK): the categories dialog's steps
// always, since its edits stay in the plan either way; after OK the general page's selections,
// resolved, and the repeat rule.
NewTransactionInput newTransactionInputOf(CPageCNTGeneral& general, const CPageCNTRepeat& repeat, bool ok);
// Both pages over the due list and the checked range [start, finish), local seconds; the shared
// history replays with the balance engine, so that an overrun's step is taken back too.
void setUpDialog(VerifySheet& sheet, const DocumentMembers& members, std::list<CDueTransaction>& due,
                 std::int64_t start, std::int64_t finish);
// The currency list; its download's fetcher and wait dialog are the caller's.
void setUpDialog(CDlgExchangeRates& dialog, const DocumentMembers& members, bool automatic);
void setUpDialog(CDlgShopingList& dialog, const DocumentMembers& members);
void setUpDialog(CPageProperties& page, const DocumentMembers& members);
// The export and import dialogs: the plan's lists, the settings' formats and the window state.
void setUpDialog(CDlgExport& dialog, const DocumentMembers& members);
void setUpDialog(CDlgImport& dialog, const DocumentMembers& members);

}  // namespace fintrel
