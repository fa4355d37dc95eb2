// The wait dialog without a window: events from the worker, Cancel, and the join.
#include "core/dialogs/CDlgWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// The user-interface thread's queue: the worker posts, the test applies.
class EventQueue {
 public:
  // Called from the worker's thread, so the queue is changed only under the lock.
  void post(CDlgWaitEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    ready_.notify_one();
  }
  // Applies events until the dialog ends; false when nothing came for five seconds.
  bool runUntilFinished(CDlgWait& dialog) {
    for (;;) {
      std::unique_lock lock(mutex_);
      // The condition covers events posted before the wait began as well as false wake-ups. The
      // five seconds apply to each event, not to the whole run.
      if (!ready_.wait_for(lock, std::chrono::seconds(5), [&] { return !events_.empty(); })) return false;
      CDlgWaitEvent event = std::move(events_.front());
      events_.pop_front();
      // Released before the event is applied, so the worker can go on posting meanwhile.
      lock.unlock();
      ++applied;
      if (dialog.onEvent(event)) return true;
    }
  }
  int applied = 0;

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<CDlgWaitEvent> events_;
};

TEST(CDlgWaitTest, WorkerDrivesProgressAndEndsTheDialog) {
  EventQueue queue;
  CDlgWait dialog([&](CDlgWaitEvent event) { queue.post(std::move(event)); });
  EXPECT_EQ(dialog.ready, 0);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.ready, 1);
  dialog.start([](CDlgWait::Progress& progress) {
    progress.setRange(3);
    for (int i = 1; i <= 3; ++i) {
      progress.setText(u"EUR");
      progress.setPosition(i);
    }
    progress.setPosition(9);  // beyond the range: stays at its end
  });
  ASSERT_TRUE(queue.runUntilFinished(dialog));
  dialog.join();
  // One range, three texts, three positions, the position beyond the range and the end make 1 + 3
  // + 3 + 1 + 1 = 9. Repeating the same text still counts.
  EXPECT_EQ(queue.applied, 9);
  EXPECT_EQ(dialog.rangeMaximum, 3);
  EXPECT_EQ(dialog.position, 3);
  EXPECT_EQ(dialog.text, u"EUR");
  EXPECT_TRUE(dialog.finished);
}

TEST(CDlgWaitTest, CancelStopsTheWorkerBetweenStepsAndAFailureStillEnds) {
  EventQueue queue;
  std::atomic<int> steps{0};
  {
    CDlgWait dialog([&](CDlgWaitEvent event) { queue.post(std::move(event)); });
    dialog.OnInitDialog();
    dialog.start([&](CDlgWait::Progress& progress) {
      // The step limit ends the worker even if Cancel never reaches it; the check on steps below
      // then fails instead of the test hanging.
      while (!progress.cancelled() && steps < 100000) {
        ++steps;
        progress.setPosition(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    dialog.onCancel();
    EXPECT_TRUE(dialog.cancelRequested());
    ASSERT_TRUE(queue.runUntilFinished(dialog));
    dialog.join();

    // The next run of the same dialog starts uncancelled.
    bool sawCancel = true;
    dialog.start([&](CDlgWait::Progress& progress) { sawCancel = progress.cancelled(); });
    EXPECT_FALSE(dialog.cancelRequested());
    ASSERT_TRUE(queue.runUntilFinished(dialog));
    dialog.join();
    EXPECT_FALSE(sawCancel);
  }
  EXPECT_LT(steps, 100000);

  EventQueue second;
  CDlgWait failing([&](CDlgWaitEvent event) { second.post(std::move(event)); });
  // An exception leaving a thread's function would terminate the program, so the dialog has to
  // catch it and still post the end.
  failing.start([](CDlgWait::Progress&) { throw std::runtime_error("no connection"); });
  EXPECT_TRUE(second.runUntilFinished(failing));
}

TEST(CDlgWaitTest, DestroyingTheDialogWaitsForTheWorker) {
  std::atomic<bool> ended{false};
  {
    // Events are thrown away and join is not called, so the destructor alone has to wait for the
    // worker. The flag is declared outside the block and outlives both.
    CDlgWait dialog([](CDlgWaitEvent) {});
    dialog.start([&](CDlgWait::Progress&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ended = true;
    });
  }
  EXPECT_TRUE(ended);
}

}  // namespace
