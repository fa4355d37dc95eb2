#pragma once
// A bounded hand-over of byte chunks from a producing thread to a consuming one. At most a few
// chunks are in flight, so memory stays flat however large the stream; the consumer gives each
// buffer back for reuse. Either side may stop the other: the consumer at the producer's next
// buffer, the producer by saying it is gone, even when it failed before it could hand a chunk over.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fintrel {

struct ByteChunk {
  std::vector<unsigned char> bytes;
  bool last = false;     // nothing follows
  std::string failure;   // the producer failed; nothing follows
};

class ChunkPipe {
 public:
  explicit ChunkPipe(std::size_t depth) : depth_(depth) {}

  // Producer: an empty buffer to fill, reused when one came back. Waits while depth chunks are
  // in flight; false when the consumer stopped.
  bool takeBuffer(std::vector<unsigned char>& buffer);
  // Producer: hands a chunk over.
  void push(ByteChunk chunk);
  // Producer: nothing more comes, whether or not a last chunk was handed over.
  void producerGone() noexcept;
  // Consumer: the next chunk, waiting for it; none when the producer is gone without one.
  std::optional<ByteChunk> pop();
  // Consumer: gives a chunk's buffer back.
  void giveBack(std::vector<unsigned char> buffer);
  // Consumer: stops the producer at its next takeBuffer.
  void stop();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t depth_;
  std::size_t inFlight_ = 0;
  bool stopped_ = false;
  bool producerGone_ = false;
  std::deque<ByteChunk> ready_;
  std::vector<std::vector<unsigned char>> spare_;
};

}  // namespace fintrel
