#pragma once
// The wait dialog of the core's tests: the worker's events come through a queue that the test's
// thread applies, as the dialog's modal loop would, and are recorded. cancelWhen may press
// Cancel after an applied event.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "core/dialogs/CDlgWait.h"
#include "core/dialogs/IWaitDialogRunner.h"

namespace fintrel::test {

class ScriptedWaitDialog : public IWaitDialogRunner {
 public:
  void runWithWaitDialog(const CDlgWait::Work& work) override {
    ++runs;
    CDlgWait dialog([this](CDlgWaitEvent event) {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(event));
      ready_.notify_one();
    });
    dialog.OnInitDialog();
    dialog.start(work);
    for (;;) {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_for(lock, std::chrono::seconds(30), [&] { return !queue_.empty(); })) {
        ADD_FAILURE() << "the download worker stopped reporting";
        dialog.onCancel();
        break;
      }
      CDlgWaitEvent event = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      const bool finished = dialog.onEvent(event);
      events.push_back(event);
      if (finished) break;
      if (cancelWhen && !dialog.cancelRequested() && cancelWhen(event)) {
        dialog.onCancel();
        cancelledAt = std::chrono::steady_clock::now();
      }
    }
    dialog.join();
    endedAt = std::chrono::steady_clock::now();
  }

  // The positions and texts the bar and the line showed, and the bar's range.
  std::vector<int> positions() const { return valuesOf(CDlgWaitEvent::Kind::Position); }
  std::vector<int> ranges() const { return valuesOf(CDlgWaitEvent::Kind::Range); }
  std::vector<std::u16string> texts() const {
    std::vector<std::u16string> result;
    for (const CDlgWaitEvent& event : events)
      if (event.kind == CDlgWaitEvent::Kind::Text) result.push_back(event.text);
    return result;
  }

  std::function<bool(const CDlgWaitEvent&)> cancelWhen;
  std::vector<CDlgWaitEvent> events;
  int runs = 0;
  std::chrono::steady_clock::time_point cancelledAt;
  std::chrono::steady_clock::time_point endedAt;

 private:
  std::vector<int> valuesOf(CDlgWaitEvent::Kind kind) const {
    std::vector<int> result;
    for (const CDlgWaitEvent& event : events)
      if (event.kind == kind) result.push_back(event.value);
    return result;
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<CDlgWaitEvent> queue_;
};

}  // namespace fintrel::test
