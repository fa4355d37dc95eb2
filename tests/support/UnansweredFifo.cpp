/*
 * Makes a FIFO and runs a watcher thread that, from three seconds after construction, tries about
 * every 20 ms to open it for writing. A successful open frees the blocked reader and is closed at
 * once.
 */
#include "UnansweredFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace fintrel::test {

UnansweredFifo::UnansweredFifo(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path_.string());
  watcher_ = std::thread([this] {
    const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (std::chrono::steady_clock::now() < grace) continue;
      // Opening for writing without blocking succeeds only while a reader waits.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        released_ = true;
        ::close(fd);
      }
    }
  });
}

UnansweredFifo::~UnansweredFifo() {
  // The flag must be set before the join, or the watcher's loop would never end.
  stop_ = true;
  watcher_.join();
}

}  // namespace fintrel::test
