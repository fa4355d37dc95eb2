/*
 * Exercises a pool that hands out fixed-size blocks cut from slabs. Each block is filled with a
 * byte pattern and read back later, so memory shared by two live blocks shows up as a damaged
 * pattern. The first test runs through filling, partial reuse and full release for several block
 * sizes; the second lets threads allocate and free at once. Both end by requiring that no block
 * and no slab is left.
 */
#include "core/platform/NodePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace fintrel {
namespace {

// Sizes round up to a multiple of the alignment: 20 bytes aligned to 4 use the minimum of 8 and
// take 24, 40 aligned to 32 take 64, and a single byte takes 8.
struct PoolCase {
  std::size_t size;
  std::size_t align;
  std::size_t expectedBlock;  // no header: only rounding to the alignment (at least 8)
};

class NodePoolPatternTest : public ::testing::TestWithParam<PoolCase> {};

// Fills a block with a pattern of its own, so that overlapping blocks would show.
void stamp(void* block, std::size_t size, std::size_t tag) {
  // The remainder fits in one byte and differs between neighbouring numbers; blocks whose numbers
  // lie 251 apart share a pattern.
  std::memset(block, static_cast<int>(tag % 251), size);
}
bool stamped(const void* block, std::size_t size, std::size_t tag) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  return std::all_of(bytes, bytes + size, [tag](unsigned char b) { return b == tag % 251; });
}

TEST_P(NodePoolPatternTest, BlocksAcrossSlabsAreDistinctReusedAndAllGivenBackOnTheLastFree) {
  const PoolCase c = GetParam();
  NodePool pool(c.size, c.align);
  ASSERT_EQ(pool.blockSize(), c.expectedBlock);
  const std::size_t perSlab = pool.blocksPerSlab();
  ASSERT_EQ(perSlab, NodePool::kSlabBytes / c.expectedBlock);

  for (int round = 0; round < 2; ++round) {  // a pool that gave everything back starts over cleanly
    // Two full slabs and three blocks more. With 100 blocks per slab that is 203 blocks in 3
    // slabs; with one per slab it is 5 blocks in 5 slabs.
    const std::size_t count = 2 * perSlab + 3;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
      blocks.push_back(pool.allocate());
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % std::max<std::size_t>(c.align, 8), 0u);
      stamp(blocks.back(), c.size, i);
    }
    const std::size_t slabs = (count + perSlab - 1) / perSlab;  // 3, or more for blocks near a slab's size
    EXPECT_EQ(pool.slabCount(), slabs);
    EXPECT_EQ(pool.blocksInUse(), count);
    // Checked only after all blocks are stamped, because a later block that overlaps an earlier
    // one would have overwritten its pattern by then.
    for (std::size_t i = 0; i < count; ++i) ASSERT_TRUE(stamped(blocks[i], c.size, i)) << i;

    // Every other block freed, across all slabs, then taken again: no new slab.
    for (std::size_t i = 0; i < count; i += 2) pool.deallocate(blocks[i]);
    // A reused block must be stamped again, as its content is not kept once it is freed.
    for (std::size_t i = 0; i < count; i += 2) {
      blocks[i] = pool.allocate();
      stamp(blocks[i], c.size, i);
    }
    EXPECT_EQ(pool.slabCount(), slabs);
    // The odd-numbered blocks were never freed, so their first pattern must have survived the
    // frees and reuse around them.
    for (std::size_t i = 0; i < count; ++i) ASSERT_TRUE(stamped(blocks[i], c.size, i)) << i;

    // Freed in a mixed order; the slabs stay until the very last block goes.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    // Stops one short, so that exactly one block is left to hold all the slabs. The fixed seed
    // makes the mixed order repeatable.
    for (std::size_t i = 0; i + 1 < count; ++i) pool.deallocate(blocks[i]);
    EXPECT_EQ(pool.slabCount(), slabs);
    EXPECT_EQ(pool.blocksInUse(), 1u);
    pool.deallocate(blocks.back());
    EXPECT_EQ(pool.slabCount(), 0u);
    EXPECT_EQ(pool.blocksInUse(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NodePoolPatternTest,
                         ::testing::Values(PoolCase{176, 8, 176}, PoolCase{64, 8, 64}, PoolCase{1, 1, 8},
                                           PoolCase{20, 4, 24}, PoolCase{48, 16, 48}, PoolCase{40, 32, 64},
                                           PoolCase{600000, 8, 600000}));

TEST(NodePoolTest, ThreadsAllocatingAndFreingAtOnceNeverShareABlock) {
  NodePool pool(48, 8);
  constexpr int kThreads = 4;
  constexpr int kSteps = 60000;
  std::vector<std::thread> threads;
  // Each thread counts in its own element, so the counters need no lock.
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&pool, &faults, t] {
      std::mt19937 random(t);
      std::vector<void*> held;
      for (int step = 0; step < kSteps; ++step) {
        // Two steps in three allocate on average, so a thread ends up holding about 20000 blocks
        // and the pool grows while blocks are also being returned.
        if (held.empty() || random() % 3 != 0) {
          held.push_back(pool.allocate());
          stamp(held.back(), 48, t + 1);
        } else {
          const std::size_t at = random() % held.size();
          // The tag is the thread's own, so a block also given to another thread would show the
          // wrong bytes here.
          if (!stamped(held[at], 48, t + 1)) ++faults[t];
          pool.deallocate(held[at]);
          // Filling the gap with the last entry avoids shifting the rest; if the gap is the last
          // entry, it is just removed.
          held[at] = held.back();
          held.pop_back();
        }
      }
      for (void* block : held) {
        if (!stamped(block, 48, t + 1)) ++faults[t];
        pool.deallocate(block);
      }
    });
  }
  // All threads must have finished before the counters and the pool's totals are read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults, std::vector<int>(kThreads, 0));
  EXPECT_EQ(pool.blocksInUse(), 0u);
  EXPECT_EQ(pool.slabCount(), 0u);
}

}  // namespace
}  // namespace fintrel
