// The currency list's window, opened by its command over the open plan with three currencies and
// a rate service on 127.0.0.1: "Update Selected" runs under the wait window, which shows its
// progress and closes itself, and the list shows the new rates; a symbol saved and taken back with
// Ctrl+Z. The plan is put back afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listbase.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>

#include "GuiTestUtils.h"
#include "LoopbackHttpServer.h"
#include "TestEnvironment.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CProject.h"
#include "core/platform/TextConversion.h"
#include "core/services/CSettings.h"
#include "core/storage/CManager.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CDlgExchangeRatesWindow.h"
#include "gui/dialogs/CDlgWaitWindow.h"

namespace {

using namespace std::chrono_literals;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::LoopbackHttpServer;
using fintrel::test::saveTestScreenshot;
using fintrel::test::settle;
using fintrel::test::shownDialog;

// Looks a currency up by its code, which the list shows in column 1. The result is -1 when no row
// has it, so a caller checks for that before using the row.
int rowOf(CKyListCtrl& list, const wxString& code) {
  for (int row = 0; row < list.getItemCount(); ++row)
    if (list.getItemText(row, 1) == code) return row;
  return -1;
}

// Selects the row, then has the list process a selection event built by hand. ProcessEvent works
// synchronously, so whatever handles the selection has run when this returns.
void selectRow(CKyListCtrl& list, int row) {
  list.selectItem(row);
  wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list.GetId());
  selected.SetEventObject(&list);
  selected.SetIndex(row);
  list.GetEventHandler()->ProcessEvent(selected);
}

// Hands the control a key event without pressing a real key. A wxEVT_CHAR_HOOK event climbs from
// the control to its parents, so the dialog around it can act on the keys.
void sendCtrlKey(wxWindow* focused, int key) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = true;
  event.SetEventObject(focused);
  focused->GetEventHandler()->ProcessEvent(event);
}

TEST(ExchangeRatesWindowTest, UpdateSelectedShowsItsProgressTheNewRatesAndCtrlZTakesASymbolBack) {
  fintrel::test::ScopedEnvironmentVariable noProxy("no_proxy", std::string("*"));
  fintrel::test::ScopedEnvironmentVariable noProxyUpper("NO_PROXY", std::string("*"));
  CFintrelDoc& doc = *wxGetApp().document();
  CMainFrame* frame = wxGetApp().mainFrame();
  ASSERT_NE(frame, nullptr);
  LoopbackHttpServer server;
  const std::u16string oldAddress = doc.settings->rateServiceAddress;
  doc.settings->rateServiceAddress = fintrel::utf8ToUtf16(server.url("/svc"));
  // Marks how long the undo list was, so the clean-up at the end takes back this test's steps and
  // no earlier ones.
  const std::size_t stepsBefore = doc.undoList.size();
  for (const char16_t* code : {u"EUR", u"GBP"})
    doc.runUserAction([&](CJournalPair& step) {
      doc.manager.addProjectCurrency(code, doc.settings->currencyList, *doc.project, step.undoScript,
                                     step.redoScript);
    });
  ASSERT_EQ(doc.project->currencies.size(), 3u);
  const wxString base = fintrel::gui::toWx(doc.project->baseCurrency->codeStr);

  bool sawWait = false;
  // Queued before the command is dispatched, because the currency window is modal and
  // dispatchCommand returns only after it closes. The modal loop runs this function, so the
  // captured locals are still alive.
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CDlgExchangeRatesWindow>();
    auto* list = dialog != nullptr ? control<CKyListCtrl>(dialog, CDlgExchangeRatesWindow::ID_LIST) : nullptr;
    auto* symbol = dialog != nullptr ? control<wxTextCtrl>(dialog, CDlgExchangeRatesWindow::ID_SYMBOL) : nullptr;
    auto* date = dialog != nullptr ? control<CKyDateField>(dialog, CDlgExchangeRatesWindow::ID_DATE) : nullptr;
    if (list == nullptr || symbol == nullptr || date == nullptr) {
      ADD_FAILURE() << "no currency list";
      // Without this the modal loop would go on and the test would hang instead of failing.
      if (dialog != nullptr) dialog->EndModal(wxID_CANCEL);
      return;
    }
    EXPECT_EQ(list->getItemCount(), 3);
    // Each reply comes a little later, so that the wait window is seen at work.
    const std::string day = date->GetValue().Format("%Y%m%d").ToStdString();
    for (const auto& [code, reply] : {std::pair<std::string, std::string>{"EUR", "0.5|"}, {"GBP", "0.25|"},
                                      {base.ToStdString(), "1|"}})
      server.answer("/svc/v1/rate/" + code + "/" + day, LoopbackHttpServer::Answer::delayed(reply, 400ms));
    settle(dialog);
    saveTestScreenshot(dialog, "list");

    // Must be queued before the click below: the click returns only when the update is over, and
    // this function has to run while the wait window is up.
    wxTheApp->CallAfter([&] {
      auto* wait = shownDialog<CDlgWaitWindow>();
      auto* gauge = wait != nullptr ? control<wxGauge>(wait, CDlgWaitWindow::ID_PROGRESS) : nullptr;
      if (gauge == nullptr) {
        ADD_FAILURE() << "no wait window";
        return;
      }
      // At most 500 rounds of 10 ms. Yield lets the update go on meanwhile; sleeping alone would
      // leave the gauge where it is.
      for (int waited = 0; waited < 5000 && gauge->GetValue() < 1; waited += 10) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
      }
      EXPECT_GE(gauge->GetValue(), 1);
      EXPECT_EQ(gauge->GetRange(), 3);
      settle(wait);
      saveTestScreenshot(wait, "wait");
      sawWait = true;
    });
    click(dialog->FindWindow(CDlgExchangeRatesWindow::ID_UPDATE));
    // Set on the last line of the queued function, so it also proves that the checks on the gauge
    // were reached.
    EXPECT_TRUE(sawWait);
    EXPECT_EQ(shownDialog<CDlgWaitWindow>(), nullptr) << "the wait window closed itself";
    // One euro buys two base units when the base is the dollar; the list shows the table.
    const int eur = rowOf(*list, "EUR");
    ASSERT_GE(eur, 0);
    // Exact figures are known for a dollar base only: the reply 0.5 stands in column 4 as
    // 0.500000, and its inverse, 1 / 0.5, in column 3 as 2.000000.
    if (base == "USD") {
      EXPECT_EQ(list->getItemText(eur, 3), "2.000000");
      EXPECT_EQ(list->getItemText(eur, 4), "0.500000");
    }
    EXPECT_NE(list->getItemText(eur, 3), "1.000000");
    settle(dialog);
    saveTestScreenshot(dialog, "updated");

    selectRow(*list, eur);
    // Read after the row is selected, since the field then shows that row's symbol. Both the list
    // and the field are compared with it after the undo.
    const wxString oldSymbol = symbol->GetValue();
    symbol->SetValue("E$");
    click(dialog->FindWindow(CDlgExchangeRatesWindow::ID_SAVE));
    EXPECT_EQ(list->getItemText(eur, 2), "E$");
    symbol->SetFocus();
    sendCtrlKey(symbol, 'Z');
    EXPECT_EQ(list->getItemText(eur, 2), oldSymbol);
    EXPECT_EQ(symbol->GetValue(), oldSymbol);
    settle(dialog);
    saveTestScreenshot(dialog, "details");
    // Ends the modal loop, which lets dispatchCommand below return.
    click(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_TRUE(frame->dispatchCommand(fintrel::command::CurrencyList));
  // With a dollar base two requests are expected although the gauge counts three steps; with
  // another base, four.
  EXPECT_EQ(server.requests().size(), base == "USD" ? 2u : 4u);

  doc.waitForSaves();
  while (doc.undoList.size() > stepsBefore) doc.undo();
  // The steps just undone must not stay behind for a later test to redo.
  doc.redoList.clear();
  doc.settings->rateServiceAddress = oldAddress;
  // Only the base currency is left once both additions are undone.
  EXPECT_EQ(doc.project->currencies.size(), 1u);
  doc.waitForSaves();
}

}  // namespace
