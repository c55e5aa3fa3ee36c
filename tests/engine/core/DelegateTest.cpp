// Delegates are (receiver, method) pairs: equality, hashing and dead receivers.
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <new>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Receiver {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

struct Listener : Component {
    int calls = 0;
    void Hit() { ++calls; }
};

struct Tracked : Object {
    void Hit() {}
};

int g_free = 0;
void FreeFunction() { ++g_free; }

TEST(Delegate, EqualWhenReceiverAndMethodMatch) {
    Receiver r1, r2;
    using D = Delegate<>;
    EXPECT_EQ(D(&r1, &Receiver::A), D(&r1, &Receiver::A));
    EXPECT_NE(D(&r1, &Receiver::A), D(&r1, &Receiver::B));
    EXPECT_NE(D(&r1, &Receiver::A), D(&r2, &Receiver::A));
    EXPECT_EQ(D(&FreeFunction), D(&FreeFunction));
    std::unordered_set<D> set{D(&r1, &Receiver::A), D(&r1, &Receiver::A), D(&r1, &Receiver::B)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Delegate, CallsAndEmptyDoesNothing) {
    Receiver r;
    Delegate<>(&r, &Receiver::A)();
    Delegate<>()();
    Delegate<> viaFunction(&FreeFunction);
    viaFunction();
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(g_free, 1);
}

TEST(Delegate, DeadComponentReceiverIsNotCalled) {
    Scene scene;
    Listener* l = scene.CreateObject("l")->AddComponent<Listener>();
    Delegate<> d(l, &Listener::Hit);
    d();
    EXPECT_EQ(l->calls, 1);
    scene.DestroyImmediate(&l->gameObject());
    EXPECT_FALSE(d.IsCallable());
    d();  // must not touch freed memory (ASan would tell)
}

// The allocator gives a new object the place of one just freed: a table keyed by the dead
// one's callback (the scheduler keeps such entries until removed) must not mistake the
// new one's for it.
TEST(Delegate, ObjectBornWhereAFreedOneLayIsAnotherReceiver) {
    alignas(Tracked) unsigned char storage[sizeof(Tracked)];
    auto* first = new (storage) Tracked;
    const Delegate<> old(first, &Tracked::Hit);
    first->~Tracked();
    auto* second = new (storage) Tracked;
    const Delegate<> fresh(second, &Tracked::Hit);
    EXPECT_EQ(old.receiver(), fresh.receiver());
    EXPECT_NE(old, fresh);
    EXPECT_EQ(fresh, Delegate<>(second, &Tracked::Hit));
    std::unordered_set<Delegate<>> set{old, fresh};
    EXPECT_EQ(set.size(), 2u);
    second->~Tracked();
}

}  // namespace
}  // namespace engine
