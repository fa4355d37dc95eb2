/*
 * Checks that a standard list takes its nodes from a shared NodePool through PoolAllocator and
 * gives them back. Pools are reached through a static function and outlive any one list, so the
 * tests read their block and slab counts before, during and after a list's life. Splicing, array
 * requests and access to an erased node are covered as well.
 */
#include "core/platform/PoolAllocator.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro and Clang through __has_feature. That test is nested
// because a compiler without __has_feature could not parse the call.
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif

namespace fintrel {
namespace {

// A value with a heap part, as the model's records have, and the size of a transaction.
struct Record {
  int id = 0;
  std::string text;
  char payload[128] = {};
};
using RecordList = std::list<Record, PoolAllocator<Record>>;

// The pool that serves the list's nodes (libstdc++'s node type).
NodePool& nodePool() { return PoolAllocator<std::_List_node<Record>>::pool(); }

RecordList makeList(int first, int count) {
  RecordList list;
  for (int i = 0; i < count; ++i) list.push_back(Record{first + i, "record " + std::to_string(first + i)});
  return list;
}

std::vector<int> ids(const RecordList& list) {
  std::vector<int> out;
  for (const Record& record : list) out.push_back(record.id);
  return out;
}

TEST(PoolAllocatorTest, ListNodesComeFromThePoolAndAllSlabsGoBackWithTheLastList) {
  // The pool is shared by the whole process, so nodes left over from an earlier test would falsify
  // every count below.
  ASSERT_EQ(nodePool().blocksInUse(), 0u);
  // Each list needs one slab and ten blocks more, so two lists spill into a third slab: with 100
  // blocks per slab, 220 blocks take 3.
  const int count = static_cast<int>(nodePool().blocksPerSlab()) + 10;
  {
    RecordList list = makeList(0, count);
    RecordList copy = list;
    EXPECT_EQ(nodePool().blocksInUse(), 2u * count);
    EXPECT_EQ(nodePool().slabCount(), 3u);
    EXPECT_EQ(ids(copy), ids(list));
    list.clear();
    EXPECT_EQ(nodePool().slabCount(), 3u);  // the copy still lives
  }
  EXPECT_EQ(nodePool().blocksInUse(), 0u);
  EXPECT_EQ(nodePool().slabCount(), 0u);
}

TEST(PoolAllocatorTest, SpliceMovesNodesBetweenListsAndEitherListFreesThem) {
  // Held by pointer so that this list can be destroyed while the other still uses its former
  // nodes.
  auto from = std::make_unique<RecordList>(makeList(0, 5));
  RecordList to = makeList(100, 2);
  const Record* moved = &*std::next(from->begin());
  // The range leaves out the first and the last node, so the records 1, 2 and 3 move and 0 and 4
  // stay.
  to.splice(to.begin(), *from, std::next(from->begin()), std::prev(from->end()));
  EXPECT_EQ(ids(to), (std::vector<int>{1, 2, 3, 100, 101}));
  EXPECT_EQ(ids(*from), (std::vector<int>{0, 4}));
  EXPECT_EQ(&to.front(), moved);  // nodes move, not copies
  // Frees the two nodes that stayed, leaving 5 of the 7. The moved ones now belong to the other
  // list, which may free them because all these allocators compare equal.
  from.reset();
  EXPECT_EQ(nodePool().blocksInUse(), 5u);
  EXPECT_EQ(to.front().text, "record 1");
  to = RecordList();
  EXPECT_EQ(nodePool().blocksInUse(), 0u);
  EXPECT_EQ(nodePool().slabCount(), 0u);
}

TEST(PoolAllocatorTest, ArraysGoToTheHeapAndAllocatorsCompareEqual) {
  PoolAllocator<Record> a;
  // Containers build allocators for their internal types from one of another type in this way.
  PoolAllocator<int> b(a);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != PoolAllocator<Record>());
  NodePool& pool = PoolAllocator<Record>::pool();
  Record* array = a.allocate(3);
  Record* single = a.allocate(1);
  // Only the single record counts; the array of three bypassed the pool.
  EXPECT_EQ(pool.blocksInUse(), 1u);
  // The count must match the one given to allocate, since it tells whether the memory came from
  // the heap or the pool.
  a.deallocate(array, 3);
  a.deallocate(single, 1);
  EXPECT_EQ(pool.blocksInUse(), 0u);
  std::vector<int, PoolAllocator<int>> numbers{1, 2, 3, 4, 5};  // arrays of any length work
  numbers.push_back(6);
  EXPECT_EQ(numbers.size(), 6u);
  EXPECT_EQ(PoolAllocator<int>::pool().blocksInUse(), 0u);
}

TEST(PoolAllocatorDeathTest, TouchingAnErasedNodeIsReported) {
#ifndef POOL_TEST_ASAN
  GTEST_SKIP() << "needs AddressSanitizer";
#else
  // In this style the child runs the test program afresh instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The report is a use after poison, not after free, because the slab itself is still allocated.
  // The volatile target keeps the compiler from removing the read.
  EXPECT_DEATH(
      {
        RecordList list = makeList(0, 3);  // the others keep the slab, so only the free list hides the node
        const Record* erased = &*std::next(list.begin());
        list.erase(std::next(list.begin()));
        volatile int id = erased->id;
        (void)id;
      },
      "use-after-poison");
#endif
}

}  // namespace
}  // namespace fintrel
