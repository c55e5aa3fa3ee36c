// The scheduler host: its tables, their per-frame walks and its waiting routines.
#include "game/framework/DelayFunction.h"

#include <algorithm>

#include "engine/core/Time.h"

using engine::Ref;
using engine::Routine;

namespace {

// Scheduled calls come and go all the time (a soldier's fall schedules two): their records
// are recycled blocks, not fresh allocations.
template <class T, class... A>
std::shared_ptr<T> MakeRecord(A&&... args) {
    // allocate_shared places the record and its reference counts in one block, so each record
    // costs a single recycled block.
    return std::allocate_shared<T>(engine::RecyclingAllocator<T>(), std::forward<A>(args)...);
}

}  // namespace

// Each walk borrows a cursor list of its own, so a walk started inside another one cannot
// overwrite the outer walk's cursors. With no spare list left it starts from an empty one, which
// joins the spares afterwards.
DelayFunction::LentCursors::LentCursors(DelayFunction& host) : host_(host) {
    if (!host.m_spareCursors.empty()) {
        list_ = std::move(host.m_spareCursors.back());
        host.m_spareCursors.pop_back();
    }
}
// The list goes back through the host reference, so the host must outlive the walk that borrowed
// from it.
DelayFunction::LentCursors::~LentCursors() { host_.m_spareCursors.push_back(std::move(list_)); }

// --- host life -------------------------------------------------------------------------

void DelayFunction::OnCreated() {
    s_instance = this;
    gameObject().SetDontDestroyOnLoad(true);
}

// Drops pending table entries without calling them or their end callbacks, and forgets the running
// cool-downs.
void DelayFunction::Destroy() {
    m_funList.clear();
    m_LoopFun.Clear();
    m_LoopFunUpdate.Clear();
    m_LoopFunUnscaledTime.Clear();
    m_InfiniteDelayFunction.Clear();
    m_LoopFunIndex.Clear();
    // Only the registered host clears the pointer. If a later host has taken its place in
    // OnCreated, that one stays reachable.
    if (s_instance.get() == this) s_instance = nullptr;
}

// --- static operations -------------------------------------------------------------------

#define WITH_HOST(call)                                  \
    do {                                                 \
        if (DelayFunction* host = getInstance()) host->call; \
    } while (0)

// Without a host the request is dropped silently and f is not called.
void DelayFunction::Static_RunFunctionForSeconds(VoidDelegate f, GameObject* owner, float seconds) {
    WITH_HOST(RunFunctionForSeconds(f, owner, seconds));
}
void DelayFunction::Static_RunIntFunctionForSeconds(IntDelegate f, int number, GameObject* owner, float seconds) {
    WITH_HOST(RunIntFunctionForSeconds(f, number, owner, seconds));
}
void DelayFunction::Static_RunFunctionForFixed(VoidDelegate f, GameObject* owner, int steps) {
    WITH_HOST(RunFunctionForFixed(f, owner, steps));
}
void DelayFunction::Static_RunFunctionForSecondsUnscaledTime(VoidDelegate f, GameObject* owner, float seconds) {
    WITH_HOST(RunFunctionForSecondsUnscaledTime(f, owner, seconds));
}
void DelayFunction::Static_RunFunctionInfiniteDelay(VoidDelegate f, GameObject* owner, float seconds) {
    WITH_HOST(RunFunctionInfiniteDelay(f, owner, seconds));
}
void DelayFunction::Static_RunFunctionLoop(VoidDelegate f, GameObject* owner, float interval, float firstDelay) {
    WITH_HOST(RunFunctionLoop(f, owner, interval, firstDelay));
}
void DelayFunction::Static_RunFunctionLoopCallBack(VoidDelegate f, GameObject* owner, int count, float interval,
                                                   float firstDelay, VoidDelegate end) {
    // Without a host f never runs, but the end callback is called at once, so a caller that
    // continues from it is not left waiting.
    if (DelayFunction* host = getInstance())
        host->RunFunctionLoopCallBack(f, owner, count, interval, firstDelay, end);
    else
        end();
}
void DelayFunction::Static_RunFunctionLoopCallBackParameter(VoidDelegate f, GameObject* owner, int count,
                                                            float interval, float firstDelay, ObjectDelegate end,
                                                            std::any parameter) {
    if (DelayFunction* host = getInstance())
        host->RunFunctionLoopCallBackParameter(f, owner, count, interval, firstDelay, end, std::move(parameter));
    else
        end(parameter);
}
void DelayFunction::Static_RunFunctionLoopCallBackIndex(IntDelegate f, GameObject* owner, int count, float interval,
                                                        float firstDelay, VoidDelegate end) {
    if (DelayFunction* host = getInstance())
        host->RunFunctionLoopCallBackIndex(f, owner, count, interval, firstDelay, end);
    else
        end();
}
void DelayFunction::Static_RemoveFunctionLoopCallBackIndex(IntDelegate f) { WITH_HOST(RemoveFunctionLoopCallBackIndex(f)); }
void DelayFunction::Static_RemoveRunFunctionLoop(VoidDelegate f) { WITH_HOST(RemoveRunFunctionLoop(f)); }
void DelayFunction::Static_RunFunctionLoopUpdate(VoidDelegate f, GameObject* owner, int frames) {
    WITH_HOST(RunFunctionLoopUpdate(f, owner, frames));
}
void DelayFunction::Static_RunFunctionLoopUpdate2(VoidDelegate f, GameObject* owner, int frames) {
    WITH_HOST(RunFunctionLoopUpdate2(f, owner, frames));
}
void DelayFunction::Static_RemoveRunFunctionLoopUpdate(VoidDelegate f) { WITH_HOST(RemoveRunFunctionLoopUpdate(f)); }
bool DelayFunction::Static_IsRunFunctionLoopUpdate(VoidDelegate f) {
    DelayFunction* host = getInstance();
    return host && host->IsRunFunctionLoopUpdate(f);
}
void DelayFunction::Static_CoolDownFun(VoidDelegate f, float seconds) {
    // Without a host nothing can remember a cool-down, so only a call with zero seconds goes
    // through and others are dropped.
    if (DelayFunction* host = getInstance())
        host->CoolDownFun(f, seconds);
    else if (seconds == 0.0f)
        f();
}

#undef WITH_HOST

// --- instance operations -------------------------------------------------------------------

void DelayFunction::RunFunctionForSeconds(VoidDelegate f, GameObject* owner, float seconds) {
    // The raw owner pointer becomes a Ref held by the routine, so an owner destroyed during the
    // wait is noticed when the wait ends.
    StartRoutine(WaitSeconds(f, owner, seconds));
}
void DelayFunction::RunIntFunctionForSeconds(IntDelegate f, int number, GameObject* owner, float seconds) {
    StartRoutine(WaitSecondsInt(f, number, owner, seconds));
}
void DelayFunction::RunFunctionForFixed(VoidDelegate f, GameObject* owner, int steps) {
    // With no steps to wait for, f runs inside this call, before the caller continues. A null
    // owner still means no call.
    if (steps <= 0) {
        if (owner) f();
        return;
    }
    StartRoutine(WaitFixed(f, owner, steps));
}
void DelayFunction::RunFunctionForSecondsUnscaledTime(VoidDelegate f, GameObject* owner, float seconds) {
    // Exactly zero seconds calls f here and now, without looking at the owner. Other values wait
    // for the unscaled walk, at the earliest.
    if (seconds == 0.0f) {
        f();
        return;
    }
    m_LoopFunUnscaledTime.Set(f, MakeRecord<LoopFunction>(f, owner, seconds, 0.0f));
}
void DelayFunction::RunFunctionInfiniteDelay(VoidDelegate f, GameObject* owner, float seconds) {
    // Asking again while a call is pending moves its due time instead of adding a second call.
    // Asked at time 10 and again at 11, both with 2 seconds, f runs once, from time 13 on.
    if (auto* pending = m_InfiniteDelayFunction.Find(f)) {
        (*pending)->InvokeTime = engine::Time::time() + seconds;  // the first owner stays
        return;
    }
    m_InfiniteDelayFunction.Set(f, MakeRecord<InfiniteDelayFunction>(f, owner, seconds));
}
void DelayFunction::RunFunctionLoop(VoidDelegate f, GameObject* owner, float interval, float firstDelay) {
    // Plain and counted time loops share m_LoopFun with the callback as key, so registering one
    // replaces the other for the same callback, and RemoveRunFunctionLoop ends either kind.
    m_LoopFun.Set(f, MakeRecord<LoopFunction>(f, owner, interval, firstDelay));
}
void DelayFunction::RunFunctionLoopCallBack(VoidDelegate f, GameObject* owner, int count, float interval,
                                            float firstDelay, VoidDelegate end) {
    // Nothing to repeat: f is never called and the end callback runs before this returns, whatever
    // the owner is.
    if (count <= 0) {
        end();
        return;
    }
    m_LoopFun.Set(f, MakeRecord<LoopFunction>(f, owner, count, interval, firstDelay, end));
}
void DelayFunction::RunFunctionLoopCallBackParameter(VoidDelegate f, GameObject* owner, int count, float interval,
                                                     float firstDelay, ObjectDelegate end, std::any parameter) {
    if (count <= 0) {
        end(parameter);
        return;
    }
    m_LoopFun.Set(f, MakeRecord<LoopFunction>(f, owner, count, interval, firstDelay, end, std::move(parameter)));
}
void DelayFunction::RunFunctionLoopCallBackIndex(IntDelegate f, GameObject* owner, int count, float interval,
                                                 float firstDelay, VoidDelegate end) {
    if (count <= 0) {
        end();
        return;
    }
    // Without an interval the whole loop runs inside this call: a count of 3 gives f(0), f(1),
    // f(2), then end. firstDelay and the owner play no part, and no entry is left to remove.
    if (interval <= 0.0f) {
        for (int i = 0; i < count; ++i) f(i);
        end();
        return;
    }
    m_LoopFunIndex.Set(f, MakeRecord<LoopFunction>(f, owner, count, interval, firstDelay, end));
}
// Removing a loop early skips its end callback. On its last call the loop has already left the
// table, so removing it from inside that call does not stop the end callback.
void DelayFunction::RemoveFunctionLoopCallBackIndex(IntDelegate f) { m_LoopFunIndex.Erase(f); }
void DelayFunction::RemoveRunFunctionLoop(VoidDelegate f) { m_LoopFun.Erase(f); }
void DelayFunction::RunFunctionLoopUpdate(VoidDelegate f, GameObject* owner, int frames) {
    // frames is kept in m_cycle, where TickUpdates reads it as the calls left: -1 runs without
    // limit, 0 makes no call.
    m_LoopFunUpdate.Set(f, MakeRecord<LoopFunction>(f, owner, static_cast<float>(frames), 0.0f));
}
void DelayFunction::RunFunctionLoopUpdate2(VoidDelegate f, GameObject* owner, int frames) {
    // A running loop keeps its owner and its remaining frames, whereas RunFunctionLoopUpdate would
    // start it over.
    if (m_LoopFunUpdate.Contains(f)) return;
    RunFunctionLoopUpdate(f, owner, frames);
}
void DelayFunction::RemoveRunFunctionLoopUpdate(VoidDelegate f) { m_LoopFunUpdate.Erase(f); }
bool DelayFunction::IsRunFunctionLoopUpdate(VoidDelegate f) const { return m_LoopFunUpdate.Contains(f); }

void DelayFunction::CoolDownFun(VoidDelegate f, float seconds) {
    // Tested before the cool-down list, so a call with zero seconds runs even while f is cooling
    // down, and starts no cool-down.
    if (seconds == 0.0f) {
        f();
        return;
    }
    if (IsCoolingDown(f)) return;  // dropped during the cool-down
    // Recorded before the call, so a callback that asks for its own cool-down is dropped
    // instead of calling itself again without end.
    m_funList.push_back(f);
    // With 5 seconds, the first request calls f and later ones are dropped until this routine
    // takes f off the list again.
    StartRoutine(CoolDown(f, seconds));
    f();
}

bool DelayFunction::IsCoolingDown(VoidDelegate f) const {
    return std::find(m_funList.begin(), m_funList.end(), f) != m_funList.end();
}

// --- waiting routines ---------------------------------------------------------------------

Routine DelayFunction::WaitSeconds(VoidDelegate f, Ref<GameObject> owner, float seconds) {
    co_await engine::Seconds{seconds};
    // The owner is tested after the wait, not before it. A null owner therefore also means that f
    // is never called.
    if (owner) f();
}
Routine DelayFunction::WaitSecondsInt(IntDelegate f, int number, Ref<GameObject> owner, float seconds) {
    co_await engine::Seconds{seconds};
    if (owner) f(number);
}
Routine DelayFunction::WaitFixed(VoidDelegate f, Ref<GameObject> owner, int steps) {
    co_await engine::FixedSteps{steps};
    if (owner) f();
}
Routine DelayFunction::CoolDown(VoidDelegate f, float seconds) {
    co_await engine::Seconds{seconds};
    // Looked up again after the wait, because Destroy may have emptied the list meanwhile; a
    // missing entry is then no error.
    auto it = std::find(m_funList.begin(), m_funList.end(), f);
    if (it != m_funList.end()) m_funList.erase(it);
}

// --- the per-frame pass ---------------------------------------------------------------------

void DelayFunction::Tick() {
    // Each table takes its snapshot when its own walk begins. A callback in an earlier walk that
    // registers in a later table has that entry handled in the same frame. Only the unscaled walk
    // keeps advancing while game time stands still.
    TickTimeLoops(engine::Time::deltaTime());
    TickUpdates();
    TickUnscaled(engine::Time::unscaledDeltaTime());
    TickInfinite(engine::Time::time());
    TickIndexLoops(engine::Time::deltaTime());
}

// The walk shared by both tables of counted loops (time loops and indexed loops); `call`
// makes one call of a due loop. A loop on its last call leaves its table before the
// call, as one-shots do: the call may then register an equal loop again (same callback
// and owner), and that new loop stays and starts next frame.
namespace {

template <class Table, class Call>
void WalkLoops(Table& table, std::vector<engine::OrderedMapCursor>& cursors, float dt, Call call) {
    // The walk follows a fixed list of cursors, so calls may add or remove entries freely. At
    // gives null for a removed one.
    table.Snapshot(cursors);
    for (const auto cursor : cursors) {
        std::shared_ptr<LoopFunction>* slot = table.At(cursor);
        if (!slot) continue;  // removed earlier in this walk
        // A loop whose owner is gone ends without its end callback.
        if (!(*slot)->m_obj) {
            table.EraseAt(cursor);
            continue;
        }
        // Held: a call that replaces or removes its own entry leaves this record intact.
        const std::shared_ptr<LoopFunction> held = *slot;
        // m_index is the time left to the next call. With 0.1 left, a cycle of 0.5 and a dt of
        // 0.25, it falls to -0.15, the call is made, and 0.35 remains.
        held->m_index -= dt;
        if (held->m_index > 0.0f) continue;
        held->m_index += held->m_cycle;  // once per frame at most; a lag carries over
        // A positive m_timer counts the calls left: 3 becomes 2, 1, then 0 on the third call,
        // which is the last. A loop whose m_timer is not positive never reaches a last call.
        const bool last = held->m_timer > 0 && --held->m_timer == 0;
        if (last) table.EraseAt(cursor);
        call(*held);
        if (last) {
            // The end callbacks follow the last call in the same frame, read from the held record
            // because the table entry is gone. The owner is not tested again, so they run even if
            // that last call destroyed it.
            held->m_callback();
            held->m_objectCallbacl(held->m_parameter);
        }
    }
}

}  // namespace

void DelayFunction::TickTimeLoops(float dt) {
    LentCursors cursors(*this);
    WalkLoops(m_LoopFun, cursors.list(), dt, [](LoopFunction& loop) { loop.fun(); });
}

void DelayFunction::TickUpdates() {
    LentCursors cursors(*this);
    m_LoopFunUpdate.Snapshot(cursors.list());
    for (const auto cursor : cursors.list()) {
        std::shared_ptr<LoopFunction>* slot = m_LoopFunUpdate.At(cursor);
        if (!slot) continue;
        LoopFunction& entry = **slot;
        if (!entry.m_obj) continue;  // stays until removed
        if (entry.m_cycle == -1.0f) {
            // Held because f may remove its own loop, which would otherwise free the record during
            // the call.
            const std::shared_ptr<LoopFunction> held = *slot;
            held->fun();
        } else if (entry.m_cycle == 0.0f) {
            // Erased on the walk after the last call, so until then IsRunFunctionLoopUpdate still
            // reports the loop.
            m_LoopFunUpdate.EraseAt(cursor);
        } else {
            // Counted down before the call, since the call may replace this entry. From 2 it makes
            // a call at 1 and another at 0, and the third walk erases it.
            entry.m_cycle -= 1.0f;
            const std::shared_ptr<LoopFunction> held = *slot;
            held->fun();
        }
    }
}

void DelayFunction::TickUnscaled(float dt) {
    LentCursors cursors(*this);
    m_LoopFunUnscaledTime.Snapshot(cursors.list());
    for (const auto cursor : cursors.list()) {
        std::shared_ptr<LoopFunction>* slot = m_LoopFunUnscaledTime.At(cursor);
        if (!slot) continue;
        if (!(*slot)->m_obj) {
            m_LoopFunUnscaledTime.EraseAt(cursor);
            continue;
        }
        (*slot)->m_cycle -= dt;
        // Here m_cycle is the time left, not an interval. One second at a dt of 0.4 leaves 0.6,
        // 0.2, then -0.2, so f runs on the third walk.
        if ((*slot)->m_cycle > 0.0f) continue;
        // Out of the table before the call, so the call may schedule itself again.
        const std::shared_ptr<LoopFunction> held = *slot;
        m_LoopFunUnscaledTime.EraseAt(cursor);
        held->fun();
    }
}

void DelayFunction::TickInfinite(float now) {
    LentCursors cursors(*this);
    m_InfiniteDelayFunction.Snapshot(cursors.list());
    for (const auto cursor : cursors.list()) {
        std::shared_ptr<InfiniteDelayFunction>* slot = m_InfiniteDelayFunction.At(cursor);
        if (!slot) continue;
        if (!(*slot)->m_obj) {
            m_InfiniteDelayFunction.EraseAt(cursor);
            continue;
        }
        // The due time is an absolute game time read on each walk, which lets
        // RunFunctionInfiniteDelay postpone the call by rewriting InvokeTime.
        if (now < (*slot)->InvokeTime) continue;
        const std::shared_ptr<InfiniteDelayFunction> held = *slot;
        // Erased before the call, so an f that asks for itself again gets a fresh entry instead of
        // moving the due time of the one that has just fired.
        m_InfiniteDelayFunction.EraseAt(cursor);
        held->fun();
    }
}

void DelayFunction::TickIndexLoops(float dt) {
    LentCursors cursors(*this);
    WalkLoops(m_LoopFunIndex, cursors.list(), dt, [](LoopFunction& loop) {
        // f receives the index before it grows. The increment goes to the held record, so a loop
        // that f registers anew under the same callback keeps its own index.
        loop.Intfun(loop.LoopIndex);
        loop.LoopIndex += 1;
    });
}
