// Pasting into a text field with a length limit, in the real windows with real keys (Ctrl+V with
// the pointer over the field): the paste keeps what fits, as typing stops at the limit, instead
// of nothing at all.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "GuiTestUtils.h"
#include "core/app/CommandIds.h"
#include "core/storage/CellLimits.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/dialogs/CDlgExchangeRatesWindow.h"
#include "gui/dialogs/CDlgShopingListWindow.h"

namespace {

namespace cmd = fintrel::command;
using fintrel::test::control;
using fintrel::test::shownDialog;

CMainFrame& frame() { return *wxGetApp().mainFrame(); }

void settle() {
  for (int i = 0; i < 12; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

void pointAt(wxWindow* window) {
  wxUIActionSimulator().MouseMove(window->GetScreenRect().GetTopLeft() + wxPoint(4, 4));
  settle();
}

// Ctrl+V into the field, the clipboard holding text; where sets the selection or the caret once
// the field has the focus (GTK selects all of a field that gets it).
void pasteInto(wxTextCtrl* field, const wxString& text, long from = 0, long to = -1) {
  {
    wxClipboardLocker locker;
    ASSERT_FALSE(!locker);
    wxTheClipboard->SetData(new wxTextDataObject(text));
  }
  pointAt(field);
  field->SetFocus();
  settle();
  field->SetSelection(from, to);
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  settle();
}

TEST(PasteToLimitTest, APasteLongerThanTheFieldKeepsWhatFits) {
  bool checked = false;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgExchangeRatesWindow>();
    auto* symbol = dialog != nullptr ? control<wxTextCtrl>(dialog, CDlgExchangeRatesWindow::ID_SYMBOL) : nullptr;
    if (symbol == nullptr) {
      ADD_FAILURE() << "no currency list";
      if (dialog != nullptr) dialog->EndModal(wxID_CANCEL);
      return;
    }
    checked = true;
    dialog->Raise();
    // The symbol takes 10 characters: a paste over the whole text keeps the first 10 of 25.
    symbol->Enable();
    symbol->ChangeValue("$");
    pasteInto(symbol, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(symbol->GetValue(), "ABCDEFGHIJ");
    // Into the middle of a text: only what still has room.
    symbol->ChangeValue("12345678");
    pasteInto(symbol, "abcdef", 4, 4);
    EXPECT_EQ(symbol->GetValue(), "1234ab5678");
    // A paste that fits is the toolkit's own.
    symbol->ChangeValue("");
    pasteInto(symbol, "EUR");
    EXPECT_EQ(symbol->GetValue(), "EUR");
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::CurrencyList));
  EXPECT_TRUE(checked);

  checked = false;
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgShopingListWindow>();
    auto* name = dialog != nullptr ? control<wxTextCtrl>(dialog, CDlgShopingListWindow::ID_NAME) : nullptr;
    if (name == nullptr) {
      ADD_FAILURE() << "no shopping list";
      if (dialog != nullptr) dialog->EndModal(wxID_CANCEL);
      return;
    }
    checked = true;
    dialog->Raise();
    // A name of 10,000 characters: the field keeps as much as the plan stores of a name.
    pasteInto(name, wxString('n', 10000));
    EXPECT_EQ(name->GetValue().length(), fintrel::kLongestNameCell);
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::ShoppingList));
  EXPECT_TRUE(checked);
}

}  // namespace
