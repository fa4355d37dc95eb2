/*
 * Lists the accounts with their balances at the shown date, with a check box for each that decides
 * whether it counts in the calendar. Row 0 is the total over the accounts, and the account rows
 * follow in the order accountBalances returns them. The document's accountFilter is the shared
 * state: onDocumentUpdate rebuilds it when the accounts change, fillList copies it into the rows,
 * and applyChecks carries the boxes back into it and recalculates the plan. While fillList sets
 * boxes, checksReady_ is false, so the panel does not react to its own changes.
 */
#include "gui/calendar/CPanelAccounts.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/splitter.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/calendar/AccountsPanelModel.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/PaneAction.h"
#include "gui/calendar/PaneDrawing.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/ControlEvents.h"

namespace {

constexpr int kHeaderFontHeight = 17;
// The list begins here, below the title strip that onPaint draws.
constexpr int kListTop = 26;
constexpr int kTextAccounts = 49;
constexpr int kTextAllAccounts = 134;

// Takes off the indent that fillList puts before account names: in "  Cash" the first letter is at
// 2 and the last at 5, so 4 characters remain. A text of nothing but spaces gives an empty one.
std::u16string trimmed(const std::u16string& text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return std::u16string();
  const std::size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

CPanelAccounts::CPanelAccounts(wxWindow* parent, CFintrelDoc& document)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE,
              "AccountsPanel"),
      document_(document) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  headerImage_.loadResourceImage(319);
  createFont();
  list_ = new CKyListCtrl(this, 1029, wxPoint(0, kListTop), wxSize(150, 100), wxBORDER_NONE);
  list_->header()->Hide();
  list_->insertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 60);
  list_->insertColumn(1, wxString(), wxLIST_FORMAT_RIGHT, 80);
  list_->setCheckListStyle();
  list_->Layout();

  Bind(wxEVT_PAINT, &CPanelAccounts::onPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Lets the default size handling run as well.
    event.Skip();
    placeList();
    Refresh();
  });
  Bind(EVT_KY_LIST_CHECK_CHANGED, &CPanelAccounts::onCheckChanged, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CPanelAccounts::onActivated, this);
  // The focus lies in the list's rows; the title strip shows it too.
  fintrel::gui::repaintOnFocusChange(*this, *list_->body());

  // The filter has to exist before fillList, which makes one row for each balance computed from
  // it.
  document_.rebuildAccountFilter();
  list_->deleteAllItems();
  fillList();
  // Set here too, because fillList returns before touching it when no plan is loaded.
  checksReady_ = true;
  document_.views.addView(this);
}

CPanelAccounts::~CPanelAccounts() { document_.views.removeView(this); }

void CPanelAccounts::createFont() {
  headerFont_ = fintrel::gui::settingsFontWithHeight(document_.settings, kHeaderFontHeight);
}

// Grows by 20 for each account: three accounts ask for 95. The value is in device-independent
// pixels, and the caller converts it for the display.
int CPanelAccounts::wantedHeight() const { return static_cast<int>(document_.accountFilter.size()) * 20 + 35; }

// Fits the list under the title strip and measures the widest text in each column over all rows,
// so it has to run again after texts change. An empty list passes 0 for both widths.
void CPanelAccounts::placeList() {
  if (list_ == nullptr) return;
  const wxSize client = GetClientSize();
  // A pane lower than its title strip would give a negative height, so it stops at 0.
  list_->SetSize(0, kListTop, client.x, std::max(0, client.y - fintrel::gui::kPaneHeaderHeight));
  // Names and balances share the width, so that neither runs short while the other has room.
  int nameWidth = 0;
  int amountWidth = 0;
  for (int row = 0; row < list_->getItemCount(); ++row) {
    nameWidth = std::max(nameWidth, list_->body()->cellWidthFor(0, list_->getItemText(row, 0)));
    amountWidth = std::max(amountWidth, list_->body()->cellWidthFor(1, list_->getItemText(row, 1)));
  }
  const fintrel::AccountColumnWidths columns = fintrel::accountColumnWidths(client.x, nameWidth, amountWidth);
  list_->setColumnWidth(0, columns.name);
  list_->setColumnWidth(1, columns.amount);
}

// Brings the filter up to date before fillList reads it. Without the accounts mark the whole
// update is skipped.
void CPanelAccounts::onDocumentUpdate(CFintrelDoc& document) {
  if (list_ == nullptr || !document.refreshAccounts) return;
  if (document.accountsChanged == 1) {
    // Reset here so that one change of the accounts rebuilds the filter once.
    document.accountsChanged = 0;
    document.rebuildAccountFilter();
  }
  // After an undo, a reload or another change of the data every box follows its account again.
  if (document.hint == CUpdateViews::kHintProjectData) document.rebuildAccountFilter();
  // Covers accounts that are there while the filter has no entries yet, as the list would
  // otherwise show only the total.
  if (document.accountFilter.empty() && !document.accounts.empty()) document.rebuildAccountFilter();
  if (document.hint == CUpdateViews::kHintOptionsApplied) {
    createFont();
    Refresh();
  }
  fillList();
  if (!rowSized_ && !document.accountFilter.empty()) {
    // Done once, so a divider the user moves later is not pushed back by the next update.
    rowSized_ = true;
    // Once the plan's accounts are known, the panel's row grows to show them all.
    if (auto* splitter = dynamic_cast<wxSplitterWindow*>(GetParent()); splitter != nullptr && splitter->IsSplit()) {
      const int wanted = FromDIP(wantedHeight());
      // The row only grows; one that is already large enough stays as it is.
      if (splitter->GetSashPosition() < wanted) splitter->SetSashPosition(wanted);
    }
  }
}

// Updates rows in place, adds missing ones and drops surplus ones at the end, so a refresh does
// not have to empty the list and lose the selection.
void CPanelAccounts::fillList() {
  // Nothing before a plan is loaded.
  if (list_ == nullptr || document_.shownYear == 1 || !document_.project) return;
  // setCheck below can report a change, which onCheckChanged must not take for one made by the
  // user.
  checksReady_ = false;
  const CUtilFuncs& util = *document_.utilFuncs;
  const CSettings& settings = *document_.settings;
  const std::u16string baseSymbol = document_.project->getBaseCurrencySymbol();
  const CLanguage& language = document_.language();
  list_->Freeze();
  // The total row goes in first, with a zero amount for now, so that accounts can start at row 1.
  // Its real text and sum are written after the loop.
  if (list_->getItemCount() == 0) {
    list_->insertItem(0, fintrel::gui::toWx(language.currentTexts(kTextAllAccounts)));
    list_->addSubItem(0, 1, fintrel::gui::toWx(util.currencyTextWithSymbol(0, baseSymbol, -1)));
  }
  const fintrel::AccountBalances balances = fintrel::accountBalances(
      document_.accountFilter, *document_.project, document_.shownYear, document_.shownMonth, document_.shownDay);
  int row = 1;
  for (const fintrel::AccountBalanceRow& account : balances.rows) {
    // The indent sets accounts apart from the total. It becomes part of the row's text, so
    // onActivated has to trim it off again.
    const wxString name = fintrel::gui::toWx(u"  " + account.name);
    const wxString amount = fintrel::gui::toWx(util.currencyTextWithSymbol(account.balance, account.symbol, -1));
    // The colour follows the rounded amount, so a tiny remainder that rounds to zero is coloured
    // as zero.
    const COLORREF colour = settings.amountColor(settings.roundAmount(account.balance));
    if (row < list_->getItemCount()) {
      list_->updateItem(row, 0, name);
      list_->updateItem(row, 1, amount, colour);
    } else {
      list_->insertItem(row, name);
      list_->addSubItem(row, 1, amount, colour);
    }
    list_->setCheck(row, account.shown);
    ++row;
  }
  list_->updateItem(0, 0, fintrel::gui::toWx(language.currentTexts(kTextAllAccounts)));
  list_->updateItem(0, 1, fintrel::gui::toWx(util.currencyTextWithSymbol(balances.total, baseSymbol, -1)),
                    settings.amountColor(settings.roundAmount(balances.total)));
  list_->setCheck(0, balances.allShown);
  // The total row's box as shown is what the next change of it is compared with, also after
  // the filter was rebuilt from the accounts.
  allShown_ = balances.allShown;
  while (list_->getItemCount() > row) list_->deleteItem(list_->getItemCount() - 1);
  // The columns are measured from the texts, so this comes after the last of them is written.
  placeList();
  // The rows come with the plan, after the panel was made: the total row is selected then, so
  // the keys (Space on a box among them) have a row to start from.
  if (list_->getSelectedItem() < 0) list_->selectItem(0);
  list_->Thaw();
  checksReady_ = true;
}

// Reads every account row's box, lets applyAccountChecks change the filter, and fills the list
// again so that the boxes show the outcome.
void CPanelAccounts::applyChecks() {
  if (!checksReady_ || list_ == nullptr) return;
  std::vector<fintrel::AccountRowCheck> rows;
  for (int row = 1; row < list_->getItemCount(); ++row)
    rows.push_back({fintrel::gui::fromWx(list_->getItemText(row, 0)), list_->getCheck(row) == 1});
  // Comparing the total box with its last shown state tells whether that box itself was changed:
  // with allShown_ true and the box now clear, the user has just cleared the total.
  allShown_ = fintrel::applyAccountChecks(allShown_, list_->getCheck(0) == 1, rows, document_.accountFilter);
  fillList();
  fintrel::gui::runPaneAction(document_, [this] {
    // The balances are computed with the new filter first, and the month is refreshed afterwards
    // so that it shows them.
    document_.recalculateAll();
    document_.refreshShownMonth();
  });
}

void CPanelAccounts::onCheckChanged(wxCommandEvent&) {
  if (checksReady_) applyChecks();
}

void CPanelAccounts::onActivated(wxListEvent& event) {
  const int row = list_ != nullptr ? list_->getSelectedItem() : -1;
  // The activation ends here and is not passed on to other handlers.
  event.Skip(false);
  // The total row opens nothing.
  if (row <= 0) return;
  const std::u16string name = trimmed(fintrel::gui::fromWx(list_->getItemText(row, 0)));
  // The name is copied and the account manager opens after the event, so the list is free to
  // change its rows meanwhile.
  CallAfter([this, name] { fintrel::gui::runPaneAction(document_, [&] { document_.showAccountManager(name); }); });
}

void CPanelAccounts::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  // Without a graphics context the strip stays plain white.
  if (!gc) return;
  fintrel::gui::PaneHeaderStyle style;
  style.title = 0xFF575757;
  style.whiteTopLine = true;
  // The keyboard focus sits in the list's body and not in this panel, so the body is asked. The
  // constructor arranged a repaint whenever that focus changes.
  style.focused = list_ != nullptr && list_->body()->HasFocus();
  fintrel::gui::drawPaneHeader(*gc, 0, 0, GetClientSize().x, style, headerImage_,
                               fintrel::gui::toWx(document_.language().currentTexts(kTextAccounts)), headerFont_,
                               GetContentScaleFactor());
}
