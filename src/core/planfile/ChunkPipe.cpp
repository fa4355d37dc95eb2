/*
 * Passes buffers round a loop: takeBuffer, push, pop, giveBack. A buffer counts as in flight from
 * takeBuffer until giveBack, also while it is filled or consumed, so each popped buffer must come
 * back or the producer ends up waiting. Both sides wait on one condition variable, hence
 * notify_all.
 */
#include "core/planfile/ChunkPipe.h"

#include <utility>

namespace fintrel {

bool ChunkPipe::takeBuffer(std::vector<unsigned char>& buffer) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopped_ || inFlight_ < depth_; });
  if (stopped_) return false;
  ++inFlight_;
  if (!spare_.empty()) {
    buffer = std::move(spare_.back());
    spare_.pop_back();
  }
  return true;
}

void ChunkPipe::push(ByteChunk chunk) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(chunk));
  }
  changed_.notify_all();
}

void ChunkPipe::producerGone() noexcept {
  {
    std::lock_guard lock(mutex_);
    producerGone_ = true;
  }
  changed_.notify_all();
}

std::optional<ByteChunk> ChunkPipe::pop() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || producerGone_; });
  // Chunks queued before producerGone are still delivered; only an empty queue ends the stream.
  if (ready_.empty()) return std::nullopt;
  ByteChunk chunk = std::move(ready_.front());
  ready_.pop_front();
  return chunk;
}

void ChunkPipe::giveBack(std::vector<unsigned char> buffer) {
  {
    std::lock_guard lock(mutex_);
    --inFlight_;
    spare_.push_back(std::move(buffer));
  }
  changed_.notify_all();
}

void ChunkPipe::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace fintrel
