// The hand-over between the reading and the writing thread of an unpacked item: neither side is
// left waiting for the other, however the other ends.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/planfile/ChunkPipe.h"

namespace {

using fintrel::ByteChunk;
using fintrel::ChunkPipe;

// A producer that dies after two chunks, without a last one or a failure, still ends the wait.
TEST(ChunkPipeTest, AProducerGoneWithoutALastChunkEndsTheConsumersWait) {
  ChunkPipe pipe(1);
  std::thread producer([&pipe] {
    for (unsigned char value : {1, 2}) {
      ByteChunk chunk;
      if (!pipe.takeBuffer(chunk.bytes)) break;
      chunk.bytes.assign(3, value);
      pipe.push(std::move(chunk));
    }
    pipe.producerGone();
  });
  std::vector<unsigned char> firsts;
  while (std::optional<ByteChunk> chunk = pipe.pop()) {
    firsts.push_back(chunk->bytes.at(0));
    pipe.giveBack(std::move(chunk->bytes));
  }
  producer.join();
  EXPECT_EQ(firsts, (std::vector<unsigned char>{1, 2}));
}

// A consumer that stops while the producer waits for room lets the producer go.
TEST(ChunkPipeTest, AStoppedConsumerReleasesAProducerWaitingForRoom) {
  ChunkPipe pipe(1);
  int taken = 0;
  std::thread producer([&pipe, &taken] {
    for (;;) {
      ByteChunk chunk;
      if (!pipe.takeBuffer(chunk.bytes)) break;
      ++taken;
      pipe.push(std::move(chunk));
    }
    pipe.producerGone();
  });
  ASSERT_TRUE(pipe.pop().has_value());  // the producer now waits: its one chunk was never given back
  pipe.stop();
  producer.join();
  EXPECT_EQ(taken, 1);
}

}  // namespace
