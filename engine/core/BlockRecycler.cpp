// Free lists of small blocks, one per size class and thread.
#include "engine/core/BlockRecycler.h"

#include <new>

namespace engine {
namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kClasses = BlockRecycler::kLargest / BlockRecycler::kStep;

// Read after the lists are gone (blocks freed by statics at exit): then blocks are freed.
thread_local bool t_listsAlive = false;

struct Lists {
    FreeBlock* heads[kClasses] = {};
    Lists() { t_listsAlive = true; }
    ~Lists() {
        t_listsAlive = false;
        for (FreeBlock*& head : heads)
            while (FreeBlock* b = head) {
                head = b->next;
                ::operator delete(b);
            }
    }
};
thread_local Lists t_lists;

std::size_t ClassOf(std::size_t size) { return (size + BlockRecycler::kStep - 1) / BlockRecycler::kStep - 1; }

}  // namespace

void* BlockRecycler::Take(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Lists& lists = t_lists;
    if (FreeBlock* b = lists.heads[c]) {
        lists.heads[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kStep);
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest || !t_listsAlive) {
        ::operator delete(block);
        return;
    }
    FreeBlock* b = static_cast<FreeBlock*>(block);
    Lists& lists = t_lists;
    const std::size_t c = ClassOf(size);
    b->next = lists.heads[c];
    lists.heads[c] = b;
}

}  // namespace engine
