/*
 * Runs a piece of work on a worker thread while a modal dialog shows its progress. The worker's
 * events are posted to this window's own queue, so the gauge and the label change on the GUI
 * thread; each event goes through the controller first, and the controls then copy the
 * controller's fields. A cancel is only a request: the dialog stays up until the controller
 * reports that the work has finished.
 */
#include "gui/dialogs/CDlgWaitWindow.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "gui/app/WxText.h"
#include "gui/controls/DialogButtons.h"

CDlgWaitWindow::CDlgWaitWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Please Wait...")),
      controller_([this](CDlgWaitEvent event) {
        // Called on the worker thread: the event travels to the window's own queue.
        auto* message = new wxThreadEvent(wxEVT_THREAD, GetId());
        message->SetPayload(std::move(event));
        // wxQueueEvent may be called from another thread and takes ownership of the event, so
        // nothing here deletes it.
        wxQueueEvent(this, message);
      }) {
  text_ = new wxStaticText(this, ID_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  progress_ = new wxGauge(this, ID_PROGRESS, 100, wxDefaultPosition, wxSize(FromDIP(300), -1));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(text_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(progress_, 0, wxEXPAND | wxALL, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxCANCEL, false), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);
  Bind(wxEVT_THREAD, &CDlgWaitWindow::onWorkerEvent, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onCancel(); }, wxID_CANCEL);
  // Escape and the close box cancel as the button does; the dialog still waits for the worker.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { onCancel(); });
  // Turns off wx's own Escape handling, which leaves the key hook below as the one path.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    if (key.GetKeyCode() == WXK_ESCAPE) {
      onCancel();
    } else {
      key.Skip();
    }
  });
  CentreOnParent();
}

int CDlgWaitWindow::run(CDlgWait::Work work) {
  controller_.OnInitDialog();
  controller_.start(std::move(work));
  ShowModal();
  // ShowModal returns after onWorkerEvent has ended the dialog, so this waits just for the
  // thread's last steps.
  controller_.join();
  return wxID_CANCEL;
}

void CDlgWaitWindow::onWorkerEvent(wxThreadEvent& event) {
  const CDlgWaitEvent change = event.GetPayload<CDlgWaitEvent>();
  const bool finished = controller_.onEvent(change);
  switch (change.kind) {
    // A new range falls through, so the position is set again under the new maximum.
    case CDlgWaitEvent::Kind::Range: progress_->SetRange(controller_.rangeMaximum); [[fallthrough]];
    case CDlgWaitEvent::Kind::Position: progress_->SetValue(controller_.position); break;
    case CDlgWaitEvent::Kind::Text: text_->SetLabel(fintrel::gui::toWx(controller_.text)); break;
    case CDlgWaitEvent::Kind::Finished: break;
  }
  if (finished && IsModal()) EndModal(wxID_CANCEL);
}

void CDlgWaitWindow::onCancel() {
  controller_.onCancel();
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Disable();
}
