#include "engine/async/BlockPool.h"

namespace engine::detail {

constinit BlockList g_blockLists[kBlockClasses] = {};

namespace {

// Returns the kept blocks at exit, so leak checkers see none; states freed after this (by
// statics destroyed later) go straight to the system.
struct BlockListsCloser {
  BlockListsCloser() = default;
  BlockListsCloser(const BlockListsCloser&) = delete;
  BlockListsCloser& operator=(const BlockListsCloser&) = delete;
  ~BlockListsCloser() {
    for (std::size_t i = 0; i < kBlockClasses; ++i) {
      BlockList& list = g_blockLists[i];
      while (FreeBlock* block = list.head) {
        list.head = block->next;
        DeleteBlock(block, (i + 1) * kBlockGranule);
      }
      list.size = kClosedList;
    }
  }
};
BlockListsCloser g_closer;

}  // namespace
}  // namespace engine::detail
