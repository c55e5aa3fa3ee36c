// Free lists of routine frames, one per size class and thread.
#include "engine/loop/RoutineFrames.h"

#include <new>

namespace engine {
namespace {

struct FreeFrame {
    FreeFrame* next;
};

constexpr std::size_t kClasses = RoutineFrames::kLargest / RoutineFrames::kStep;

// Read after the lists are gone (frames freed by statics at exit): then frames are freed.
thread_local bool t_listsAlive = false;

struct Lists {
    FreeFrame* heads[kClasses] = {};
    Lists() { t_listsAlive = true; }
    ~Lists() {
        t_listsAlive = false;
        for (FreeFrame*& head : heads)
            while (FreeFrame* f = head) {
                head = f->next;
                ::operator delete(f);
            }
    }
};
thread_local Lists t_lists;

std::size_t ClassOf(std::size_t size) { return (size + RoutineFrames::kStep - 1) / RoutineFrames::kStep - 1; }

}  // namespace

void* RoutineFrames::Take(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Lists& lists = t_lists;
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kStep);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargest || !t_listsAlive) {
        ::operator delete(frame);
        return;
    }
    FreeFrame* f = static_cast<FreeFrame*>(frame);
    Lists& lists = t_lists;
    f->next = lists.heads[ClassOf(size)];
    lists.heads[ClassOf(size)] = f;
}

}  // namespace engine
