#include "core/platform/NodePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#if defined(__SANITIZE_ADDRESS__)
#define FINTREL_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FINTREL_LEAK_CHECKS 1
#endif
#endif
#ifdef FINTREL_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace fintrel {
namespace {

// A free block holds the free list's link; multiples of 8 bytes also keep every block on the
// sanitizer's 8-byte poisoning grain.
std::size_t blockAlignOf(std::size_t blockAlign) { return std::max<std::size_t>(blockAlign, 8); }

std::size_t roundedBlockSize(std::size_t blockSize, std::size_t blockAlign) {
  const std::size_t align = blockAlignOf(blockAlign);
  const std::size_t size = std::max<std::size_t>(blockSize, 1);
  return (size + align - 1) / align * align;
}

}  // namespace

NodePool::NodePool(std::size_t blockSize, std::size_t blockAlign)
    : blockSize_(roundedBlockSize(blockSize, blockAlign)),
      align_(blockAlignOf(blockAlign)),
      blocksPerSlab_(std::max<std::size_t>(kSlabBytes / blockSize_, 1)) {
  assert(align_ <= 4096);  // mapped slabs start on a page
}

NodePool::~NodePool() { releaseSlabs(); }

void* NodePool::allocate() {
  std::lock_guard lock(mutex_);
  std::byte* block = nullptr;
  if (free_ != nullptr) {
    block = reinterpret_cast<std::byte*>(free_);
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
    free_ = free_->next;
  } else {
    if (fresh_ == freshEnd_) {
      fresh_ = newSlab();
      freshEnd_ = fresh_ + blocksPerSlab_ * blockSize_;
    }
    block = fresh_;
    fresh_ += blockSize_;
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
  }
  ++inUse_;
  return block;
}

void NodePool::deallocate(void* block) noexcept {
  std::lock_guard lock(mutex_);
  if (--inUse_ == 0) {
    releaseSlabs();
    return;
  }
  free_ = ::new (block) FreeBlock{free_};
  ASAN_POISON_MEMORY_REGION(block, blockSize_);
}

std::size_t NodePool::blocksInUse() const {
  std::lock_guard lock(mutex_);
  return inUse_;
}

std::size_t NodePool::slabCount() const {
  std::lock_guard lock(mutex_);
  return slabs_.size();
}

std::byte* NodePool::newSlab() {
  slabs_.reserve(slabs_.size() + 1);
  const std::size_t bytes = mappedBytes();
  // Slabs start on a huge-page boundary and ask for huge pages: a plan's nodes are visited in an
  // order that has nothing to do with where they lie, and one translation then covers a whole
  // slab instead of one 4 KB page.
  void* mapped = ::mmap(nullptr, bytes + kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (begin + kSlabBytes - 1) & ~(std::uintptr_t{kSlabBytes} - 1);
  if (aligned != begin) ::munmap(mapped, aligned - begin);
  if (const std::uintptr_t tail = begin + bytes + kSlabBytes - (aligned + bytes); tail != 0)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  auto* slab = reinterpret_cast<std::byte*>(aligned);
  // Advice only: without huge pages or early population the slab still works, page by page.
  ::madvise(slab, bytes, MADV_HUGEPAGE);
  // Populated at once: slabs are filled block by block anyway, and one call costs less than a
  // fault for each of its pages. Systems without the call get one write a page.
  bool populated = false;
#ifdef MADV_POPULATE_WRITE
  populated = ::madvise(slab, bytes, MADV_POPULATE_WRITE) == 0;
#endif
  if (!populated)
    for (std::size_t offset = 0; offset < bytes; offset += 4096) slab[offset] = std::byte{0};
#ifdef FINTREL_LEAK_CHECKS
  // The leak checker scans the heap, not mappings: nodes hold the only pointers to their texts.
  __lsan_register_root_region(slab, bytes);
#endif
  ASAN_POISON_MEMORY_REGION(slab, bytes);
  slabs_.push_back(slab);
  return slab;
}

void NodePool::releaseSlabs() noexcept {
  const std::size_t bytes = mappedBytes();
  for (std::byte* slab : slabs_) {
    ASAN_UNPOISON_MEMORY_REGION(slab, bytes);
#ifdef FINTREL_LEAK_CHECKS
    __lsan_unregister_root_region(slab, bytes);
#endif
    ::munmap(slab, bytes);
  }
  std::vector<std::byte*>().swap(slabs_);
  free_ = nullptr;
  fresh_ = freshEnd_ = nullptr;
  inUse_ = 0;
}

}  // namespace fintrel
