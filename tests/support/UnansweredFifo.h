#pragma once
// A FIFO that nobody writes to: opening it for reading waits for ever. So that a test that falls
// into that wait ends and fails instead of hanging, a writer comes along after a grace time and
// lets the waiting reader go; readerWasReleased() then says so.

#include <atomic>
#include <filesystem>
#include <thread>

namespace fintrel::test {

class UnansweredFifo {
 public:
  explicit UnansweredFifo(std::filesystem::path path);
  ~UnansweredFifo();
  UnansweredFifo(const UnansweredFifo&) = delete;
  UnansweredFifo& operator=(const UnansweredFifo&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool readerWasReleased() const { return released_; }

 private:
  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::thread watcher_;
};

}  // namespace fintrel::test
