#pragma once
// How a running import tells its progress how far it is: often enough that the window stays
// responsive and Cancel is taken, rarely enough to cost nothing. The work is told as phases of
// equal size (reading the file, checking its text, scanning it, applying it); the progress sees
// one count over all of them.

#include <chrono>
#include <cstddef>

namespace fintrel {

class ImportProgress;

// Thrown from a report that the user answered with Cancel.
struct ImportCancelled {};

class ImportTicker {
 public:
  // progress may be null: nothing is told and nothing is cancelled.
  explicit ImportTicker(ImportProgress* progress,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(50));

  // The work ahead: phases of size units each; the first report (nothing done) comes at once.
  // Only the first call counts, so that a caller may announce phases its callee goes through.
  void begin(std::size_t phases, std::size_t size);
  bool begun() const { return total_ > 0; }
  // The next phase starts at its position 0.
  void nextPhase();
  // position units of the current phase are done. Reports when the interval has passed since
  // the last report; throws ImportCancelled when the user cancelled. For steps as short as a
  // line: the clock is looked at every so many calls.
  void tick(std::size_t position);
  // The same for longer steps (a block of the file read or checked, a day sorted): the clock is
  // looked at each time.
  void tickEach(std::size_t position);
  // A question comes: the progress steps aside and comes back at the next report.
  void setAside();
  // Everything done: the last report, then the progress is finished.
  void complete();
  // The import ended, whatever the outcome: the progress is gone.
  void finish();

 private:
  void report(std::size_t done);

  ImportProgress* progress_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_;
  std::size_t size_ = 0;
  std::size_t total_ = 0;
  std::size_t phase_ = 0;
  std::size_t phases_ = 0;
  unsigned calls_ = 0;
  bool finished_ = false;
};

}  // namespace fintrel
