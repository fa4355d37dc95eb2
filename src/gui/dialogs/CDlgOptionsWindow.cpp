/*
 * Runs the options dialog: a flat tree of page names beside a book that shows one page at a time.
 * Each page works on its own part of one CDlgOptions controller, and a selection in the tree is
 * turned into a page number by the controller and passed to showPage(). On OK the pages are read
 * into their controllers before the main controller's onOK() runs. showModal() joins a controller
 * and a window over the caller's settings.
 */
#include "gui/dialogs/CDlgOptionsWindow.h"

#include <wx/button.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "core/dialogs/CDlgOptions.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/CDlgOptBackupWindow.h"
#include "gui/dialogs/CDlgOptGeneralWindow.h"
#include "gui/dialogs/CDlgOptInternationalWindow.h"
#include "gui/dialogs/CDlgOptionNetworkWindow.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgOptionsWindow::CDlgOptionsWindow(wxWindow* parent, CDlgOptions& controller)
    : wxDialog(parent, wxID_ANY, _("Options")), controller_(controller) {
  // The names returned here label the tree items and head the pages, so this comes before either
  // is built.
  const std::array<std::u16string, CDlgOptions::pageCount> texts = controller_.OnInitDialog();
  const int gap = FromDIP(12);

  tree_ = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, FromDIP(wxSize(170, -1)),
                         wxTR_HIDE_ROOT | wxTR_NO_LINES | wxTR_SINGLE | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_THEME);
  const wxTreeItemId root = tree_->AddRoot(wxString());
  int widest = 0;
  for (const std::u16string& text : texts) {
    tree_->AppendItem(root, toWx(text));
    widest = std::max(widest, tree_->GetTextExtent(toWx(text)).x);
  }
  // The pages are one flat list: no room for levels or expanders before their names.
  tree_->SetIndent(static_cast<unsigned>(FromDIP(2)));
  tree_->SetSpacing(static_cast<unsigned>(FromDIP(8)));
  // Every page's name shows whole, at any font: the text stands after the tree's indent and spacing.
  const int textStart = static_cast<int>(tree_->GetIndent() + tree_->GetSpacing());
  // At 96 DPI, an indent of 2, a spacing of 8 and a widest name of 200 give 2 + 8 + 200 + 12 =
  // 222; a widest name of 100 gives 122, and the 170 wins.
  tree_->SetMinSize(wxSize(std::max(FromDIP(170), textStart + widest + FromDIP(12)), -1));

  // All pages share one place, as large as the largest of them.
  book_ = new wxSimplebook(this, wxID_ANY);
  general_ = new CDlgOptGeneralWindow(book_, controller_.general, toWx(texts[CDlgOptions::General]));
  international_ =
      new CDlgOptInternationalWindow(book_, controller_.international, toWx(texts[CDlgOptions::International]));
  backup_ = new CDlgOptBackupWindow(book_, controller_.backup, toWx(texts[CDlgOptions::Backup]));
  network_ = new CDlgOptionNetworkWindow(book_, controller_.network, toWx(texts[CDlgOptions::Network]));
  // The order must match the CDlgOptions page numbers, because showPage() uses such a number as
  // the index into the book.
  pages_ = {general_, international_, backup_, network_};
  for (wxWindow* page : pages_) book_->AddPage(page, wxString());

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(tree_, 0, wxEXPAND | wxRIGHT, gap);
  body->Add(book_, 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, gap);
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
  SetSizerAndFit(top);
  showPage(CDlgOptions::General);

  wxTreeItemIdValue cookie;
  // Selected before the handler is bound, so this first selection does not run
  // onSelectionChanged(); the General page is already showing.
  tree_->SelectItem(tree_->GetFirstChild(root, cookie));
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CDlgOptionsWindow::onSelectionChanged, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  tree_->SetFocus();
  CentreOnParent();
}

void CDlgOptionsWindow::showPage(int page) {
  // A number outside the pages leaves both the controller and the book as they are.
  if (page < 0 || page >= CDlgOptions::pageCount) return;
  controller_.showPage(page);
  book_->ChangeSelection(static_cast<std::size_t>(page));
}

void CDlgOptionsWindow::onSelectionChanged(wxTreeEvent& event) {
  if (event.GetItem() == event.GetOldItem() || !event.GetItem().IsOk()) return;
  showPage(controller_.pageOfTreeText(fromWx(tree_->GetItemText(event.GetItem()))));
}

void CDlgOptionsWindow::onOK() {
  // These reads must come before the controller's onOK(), or it would work with values from before
  // the user's last edits. The general page hands over its two ticks as arguments instead.
  international_->readControls();
  network_->readControls();
  backup_->readControls();
  controller_.onOK(general_->transactionsChecked(), general_->budgetChecked());
  EndModal(wxID_OK);
}

bool CDlgOptionsWindow::showModal(wxWindow* parent, CSettings& workingCopy, fintrel::IUiServices& ui) {
  // Declared before the window so that it is destroyed after it: the window and its pages hold
  // references into it.
  CDlgOptions controller(&languageObject(), &utilFuncsObject(), ui);
  controller.settings = &workingCopy;
  CDlgOptionsWindow window(parent, controller);
  return window.ShowModal() == wxID_OK;
}
