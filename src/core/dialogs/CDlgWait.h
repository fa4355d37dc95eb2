#pragma once
// The wait dialog of a long task done by a worker thread. The worker never touches the dialog:
// it reports through events that the dialog's poster carries to the user-interface thread, and
// its last event is always Finished. The dialog applies the events there, ends on Finished and
// joins the worker before it returns. Cancel only asks the worker to stop.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// One report of the worker.
struct CDlgWaitEvent {
  enum class Kind { Range, Position, Text, Finished };
  Kind kind = Kind::Finished;
  int value = 0;
  std::u16string text;
};

class CDlgWait {
 public:
  // What the worker is given.
  class Progress {
   public:
    void setRange(int maximum);
    void setPosition(int position);
    void setText(std::u16string text);
    // True once the user pressed Cancel; the worker checks it between its steps.
    bool cancelled() const;
    // The same as a flag a running request can watch, so that Cancel also ends a request in flight.
    const std::atomic<bool>* cancelFlag() const;

   private:
    friend class CDlgWait;
    explicit Progress(CDlgWait& dialog) : dialog_(dialog) {}
    CDlgWait& dialog_;
  };

  using Poster = std::function<void(CDlgWaitEvent)>;
  using Work = std::function<void(Progress&)>;

  // poster carries an event to the user-interface thread; it is called on the worker thread.
  explicit CDlgWait(Poster poster);
  ~CDlgWait();
  CDlgWait(const CDlgWait&) = delete;
  CDlgWait& operator=(const CDlgWait&) = delete;

  // Starts the worker; it posts Finished when the work returns or throws.
  void start(Work work);
  void OnInitDialog() { ready = 1; }
  // Applies an event on the user-interface thread; true for Finished (the dialog then ends).
  bool onEvent(const CDlgWaitEvent& event);
  void onCancel() { cancelRequested_ = true; }
  bool cancelRequested() const { return cancelRequested_; }
  // Waits for the worker to end; harmless when there is none.
  void join();

  int ready = 0;
  int rangeMaximum = 100;
  int position = 0;
  std::u16string text;
  bool finished = false;

 private:
  void post(CDlgWaitEvent event);

  Poster poster_;
  std::atomic<bool> cancelRequested_{false};
  std::thread worker_;
};
