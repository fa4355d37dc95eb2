#pragma once
// Blocks of one size for the nodes of big lists (a plan's transactions, its budget overruns). The
// heap rounds every node up and adds a header of its own; here blocks are cut side by side from
// slabs of 2 MB (a huge page each where the system allows), and a freed block goes on a free
// list for the next allocation. Slabs are mapped from the system, not taken from the heap:
// hundreds of them in the heap, freed and taken again with every plan opened, left it fragmented
// and the process's memory growing. When the last block in use is freed, every slab is unmapped,
// so closing a plan returns its memory. Under AddressSanitizer the blocks not in use are
// poisoned, so a touch of a freed node is still reported. One lock per pool: lists may be copied
// or freed on another thread.

#include <cstddef>
#include <mutex>
#include <vector>

namespace fintrel {

class NodePool {
 public:
  static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;  // a huge page

  // Blocks of at least blockSize bytes aligned to blockAlign (a power of two, at most a page).
  NodePool(std::size_t blockSize, std::size_t blockAlign);
  // Frees the slabs; blocks still in use become invalid.
  ~NodePool();
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // Throws std::bad_alloc when no slab can be had.
  void* allocate();
  // block must come from allocate() of this pool and not be freed yet.
  void deallocate(void* block) noexcept;

  std::size_t blockSize() const { return blockSize_; }
  std::size_t blocksPerSlab() const { return blocksPerSlab_; }
  std::size_t blocksInUse() const;
  std::size_t slabCount() const;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  // A block bigger than kSlabBytes gets a slab of its own size.
  std::size_t slabBytes() const {
    return blocksPerSlab_ * blockSize_ > kSlabBytes ? blocksPerSlab_ * blockSize_ : kSlabBytes;
  }
  // What a slab maps: whole huge pages.
  std::size_t mappedBytes() const { return (slabBytes() + kSlabBytes - 1) / kSlabBytes * kSlabBytes; }
  std::byte* newSlab();
  void releaseSlabs() noexcept;

  const std::size_t blockSize_;
  const std::size_t align_;
  const std::size_t blocksPerSlab_;
  mutable std::mutex mutex_;
  std::vector<std::byte*> slabs_;
  FreeBlock* free_ = nullptr;
  // The part of the newest slab never handed out, taken in order.
  std::byte* fresh_ = nullptr;
  std::byte* freshEnd_ = nullptr;
  std::size_t inUse_ = 0;
};

}  // namespace fintrel
