/*
 * Runs a piece of work on its own thread and carries its reports back as events. Progress and the
 * thread's end both go through post to the poster, and onEvent applies them to the displayed
 * fields. The atomic cancel flag is the one piece of state that both threads touch directly.
 */
#include "core/dialogs/CDlgWait.h"

#include <utility>

void CDlgWait::Progress::setRange(int maximum) { dialog_.post({CDlgWaitEvent::Kind::Range, maximum, {}}); }

void CDlgWait::Progress::setPosition(int value) { dialog_.post({CDlgWaitEvent::Kind::Position, value, {}}); }

void CDlgWait::Progress::setText(std::u16string value) {
  dialog_.post({CDlgWaitEvent::Kind::Text, 0, std::move(value)});
}

bool CDlgWait::Progress::cancelled() const { return dialog_.cancelRequested_; }

const std::atomic<bool>* CDlgWait::Progress::cancelFlag() const { return &dialog_.cancelRequested_; }

CDlgWait::CDlgWait(Poster poster) : poster_(std::move(poster)) {}

// The worker uses this object, and destroying a joinable std::thread would terminate the program.
CDlgWait::~CDlgWait() { join(); }

void CDlgWait::post(CDlgWaitEvent event) {
  if (poster_) poster_(std::move(event));
}

void CDlgWait::start(Work work) {
  // Assigning to a thread that is still joinable would terminate the program, so an earlier run is
  // waited for.
  join();
  finished = false;
  // A cancel belongs to the run it was pressed in, not to the next one.
  cancelRequested_ = false;
  worker_ = std::thread([this, work = std::move(work)]() {
    Progress progress(*this);
    // The dialog must end whatever the work does; its owner reports its own failures.
    try {
      if (work) work(progress);
    } catch (...) {
    }
    post({CDlgWaitEvent::Kind::Finished, 0, {}});
  });
}

bool CDlgWait::onEvent(const CDlgWaitEvent& event) {
  switch (event.kind) {
    case CDlgWaitEvent::Kind::Range:
      // The maximum is at least 1, and a shrinking range pulls the position down with it.
      rangeMaximum = event.value < 1 ? 1 : event.value;
      if (position > rangeMaximum) position = rangeMaximum;
      break;
    case CDlgWaitEvent::Kind::Position:
      position = event.value < 0 ? 0 : (event.value > rangeMaximum ? rangeMaximum : event.value);
      break;
    case CDlgWaitEvent::Kind::Text:
      text = event.text;
      break;
    case CDlgWaitEvent::Kind::Finished:
      finished = true;
      break;
  }
  return finished;
}

void CDlgWait::join() {
  if (worker_.joinable()) worker_.join();
}
