#pragma once
// Recycled blocks for small task states. A completion source per await is the common pattern,
// and popping a free list costs a fraction of a heap allocation and its free. The engine runs on
// one thread, so the lists are plain. Each size class keeps at most kKeptBlocks blocks; the rest
// go back to the system at once, and the kept ones at process exit.
//
// Under AddressSanitizer nothing is pooled: a reused block would hide a use after free.
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DUNMERE_POOL_TASK_STATES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUNMERE_POOL_TASK_STATES 0
#endif
#endif
#ifndef DUNMERE_POOL_TASK_STATES
#define DUNMERE_POOL_TASK_STATES 1
#endif

namespace engine::detail {

inline constexpr std::size_t kBlockGranule = 16;
inline constexpr std::size_t kBlockClasses = 16;  // blocks of 16 to 256 bytes
inline constexpr std::uint32_t kKeptBlocks = 256;

struct FreeBlock {
  FreeBlock* next;
};

/// One size class. Constant-initialized and trivially destructible, so it stays usable while
/// other statics are destroyed at exit.
struct BlockList {
  FreeBlock* head;
  std::uint32_t size;  // kClosedList once emptied at exit: blocks then go straight back
};

inline constexpr std::uint32_t kClosedList = 0xffffffffu;

extern constinit BlockList g_blockLists[kBlockClasses];

/// Back to the system (clang before 19 has no sized delete unless asked for).
inline void DeleteBlock(void* p, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(p, size);
#else
  ::operator delete(p);
#endif
}

inline void DeleteBlock(void* p, [[maybe_unused]] std::size_t size, std::align_val_t align) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(p, size, align);
#else
  ::operator delete(p, align);
#endif
}

/// A block of at least `size` bytes, aligned for new. Pass the same size to FreeBlockOf.
inline void* AllocateBlock(std::size_t size) {
#if DUNMERE_POOL_TASK_STATES
  if (size <= kBlockGranule * kBlockClasses) {
    const std::size_t index = (size - 1) / kBlockGranule;
    BlockList& list = g_blockLists[index];
    if (FreeBlock* block = list.head) {
      list.head = block->next;
      --list.size;
      return block;
    }
    return ::operator new((index + 1) * kBlockGranule);
  }
#endif
  return ::operator new(size);
}

inline void FreeBlockOf(void* p, std::size_t size) noexcept {
#if DUNMERE_POOL_TASK_STATES
  if (size <= kBlockGranule * kBlockClasses) {
    const std::size_t index = (size - 1) / kBlockGranule;
    BlockList& list = g_blockLists[index];
    if (list.size < kKeptBlocks) {
      auto* block = static_cast<FreeBlock*>(p);
      block->next = list.head;
      list.head = block;
      ++list.size;
      return;
    }
    DeleteBlock(p, (index + 1) * kBlockGranule);
    return;
  }
#endif
  DeleteBlock(p, size);
}

}  // namespace engine::detail
