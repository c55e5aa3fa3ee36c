// Resumption of routines. Entries are only erased in Sweep, outside of any resume, so a
// routine may start, stop or destroy anything (itself included) while it runs.
#include "engine/loop/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Runs coroutines in steps: each co_await stores a wait in the coroutine's promise, Resume copies
// its plain fields into the routine's entry, and the frame and fixed passes resume entries whose
// wait is over. Adopt gives a new routine a slot and an entry and runs it at once to its first
// wait. Ended routines keep an entry with an empty handle until Sweep compacts the list and frees
// their slots.
void Await(Routine::Handle h, RoutineWait wait) {
    // Started between frames, the next frame to run already counts as the next one.
    wait.afterFrame = Time::inFrame() ? Time::frameCount() : Time::frameCount() - 1;
    // With frameCount 10, a wait begun inside the frame stores 10 and can end from frame 11; one
    // begun between frames stores 9 and can end from 10.
    h.promise().wait = std::move(wait);
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    Await(h, {.kind = RoutineWait::Kind::NextFrame});
}
void Seconds::await_suspend(Routine::Handle h) const {
    Await(h, {.kind = RoutineWait::Kind::GameTime, .until = Time::timeAsDouble() + seconds});
}
void UnscaledSeconds::await_suspend(Routine::Handle h) const {
    Await(h, {.kind = RoutineWait::Kind::UnscaledTime,
              .until = static_cast<double>(Time::unscaledTime()) + seconds});
}
void FixedSteps::await_suspend(Routine::Handle h) const {
    Await(h, {.kind = RoutineWait::Kind::FixedSteps, .fixedSteps = Time::fixedStepCount() + steps});
}
// The predicate moves into the promise, where Ready asks it on later passes; await_ready has
// already asked it once, so a condition that holds at the start never suspends.
void Until::await_suspend(Routine::Handle h) {
    Await(h, {.kind = RoutineWait::Kind::Until, .predicate = std::move(predicate)});
}

// The child gets the caller's owners, so stopping by component or object ends both. Adopt runs it
// before the caller's wait is stored; even a child that finishes at once leaves the caller
// suspended until a later frame pass finds the child's id no longer running.
void Routine::await_suspend(Handle caller) {
    RoutineRunner* runner = caller.promise().runner;
    Handle child = Release();
    if (!runner) {
        child.destroy();
        return;
    }
    RoutineRunner::Entry* entry = runner->Find(caller.promise().id);
    const std::uint64_t id =
        runner->Adopt(child, entry ? entry->owner : ObjectHandle{}, entry ? entry->ownerObject : ObjectHandle{});
    Await(caller, {.kind = RoutineWait::Kind::Child, .child = id});
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

std::uint64_t RoutineRunner::Start(Component& owner, Routine&& routine) {
    if (!routine.valid()) return 0;
    MarkOwner(owner);
    return Adopt(routine.Release(), owner.Handle(), owner.gameObject().Handle());
}

// Reuses the most recently freed slot before growing the table. Slot 3 at generation 2 gives the
// id 2 * 2^32 + 3.
std::uint64_t RoutineRunner::TakeSlot(std::uint32_t entry) {
    std::uint32_t slot;
    if (freeSlot_ != kNoSlot) {
        slot = freeSlot_;
        freeSlot_ = slots_[slot].entry;
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.entry = entry;
    return std::uint64_t(s.generation) << 32 | slot;
}

void RoutineRunner::FreeSlot(std::uint64_t id) {
    const auto slot = static_cast<std::uint32_t>(id);
    Slot& s = slots_[slot];
    // A generation that wraps to 0 skips to 1, because id 0 means no routine, both in Start's
    // result and in running_.
    if (++s.generation == 0) s.generation = 1;  // ids of this slot read as ended from now on
    s.entry = freeSlot_;
    freeSlot_ = slot;
}

std::uint64_t RoutineRunner::Adopt(Routine::Handle handle, ObjectHandle owner, ObjectHandle ownerObject) {
    const std::uint64_t id = TakeSlot(static_cast<std::uint32_t>(entries_.size()));
    handle.promise().id = id;
    handle.promise().runner = this;
    entries_.push_back({handle, owner, ownerObject, id});
    // Runs at once up to the first wait, like any call.
    if (!Resume(entries_.back())) {
        if (Entry* e = Find(id)) Kill(*e);
        needsSweep_ = true;
    }
    return id;
}

// The pointer is good only until entries_ next grows or is swept. An ended routine gives nullptr
// even before its sweep, since its handle is already empty.
RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
    const auto slot = static_cast<std::uint32_t>(id);
    if (slot >= slots_.size() || slots_[slot].generation != std::uint32_t(id >> 32)) return nullptr;
    Entry& e = entries_[slots_[slot].entry];
    return e.id == id && e.handle ? &e : nullptr;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->stop;
}

void RoutineRunner::Kill(Entry& e) {
    if (!e.handle) return;
    // A routine that stops itself is still executing in its frame, so it is only flagged here and
    // Resume destroys it at its next suspension.
    if (e.id == running_) {
        e.stop = true;  // destroyed once its resume returns
        return;
    }
    e.handle.destroy();
    e.handle = {};
    needsSweep_ = true;
}

void RoutineRunner::Stop(std::uint64_t id) {
    if (Entry* e = Find(id)) Kill(*e);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner.Handle()) Kill(entries_[i]);
}

void RoutineRunner::StopAllOf(ObjectHandle gameObject) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].ownerObject == gameObject) Kill(entries_[i]);
}

bool RoutineRunner::Resume(Entry& entry) {
    // `entry` may move while the routine runs (it can start others): keep copies.
    const Routine::Handle h = entry.handle;
    const std::uint64_t id = entry.id;
    // Resumes nest when a routine starts another, so the outer id is put back afterwards.
    const std::uint64_t previous = running_;
    running_ = id;
    h.resume();
    running_ = previous;
    Entry* e = Find(id);
    if (!e) return false;
    if (e->stop || h.done()) {
        // The exception lives in the promise, which goes with the frame, so it is copied out
        // before destroy. The entry is emptied before the error is reported, so a rethrow leaves
        // no handle to a destroyed frame.
        std::exception_ptr error = h.promise().error;
        h.destroy();
        e->handle = {};
        needsSweep_ = true;
        if (error) {
            Component* owner = static_cast<Component*>(Object::Resolve(e->owner));
            std::function<void()> rethrow = [error] { std::rethrow_exception(error); };
            if (owner)
                scene_.Guard(owner, "routine", rethrow);
            else
                rethrow();
        }
        return false;
    }
    const RoutineWait& w = h.promise().wait;
    e->kind = w.kind;
    e->afterFrame = w.afterFrame;
    e->until = w.until;
    e->fixedSteps = w.fixedSteps;
    e->child = w.child;
    return true;
}

bool RoutineRunner::Ready(const Entry& e, bool fixedPass) const {
    using K = RoutineWait::Kind;
    // Fixed-step waits are decided by the step counter alone: 2 steps asked at count 7 end at
    // count 9, even within the same frame.
    if (e.kind == K::FixedSteps) return fixedPass && Time::fixedStepCount() >= e.fixedSteps;
    if (fixedPass) return false;
    // A child wait skips the frame check, so a caller can go on in the frame its child ended, if
    // the child ended before the caller's turn.
    if (e.kind == K::Child) return !IsRunning(e.child);
    if (Time::frameCount() <= e.afterFrame) return false;
    switch (e.kind) {
        case K::None:
        case K::NextFrame: return true;
        case K::GameTime: return Time::timeAsDouble() >= e.until;
        case K::UnscaledTime: return static_cast<double>(Time::unscaledTime()) >= e.until;
        case K::Until: {
            const RoutineWait& w = e.handle.promise().wait;
            return !w.predicate || w.predicate();
        }
        default: return false;
    }
}

void RoutineRunner::ResumeFrame() {
    // Routines started during the pass lie beyond n; they have already run to their first wait and
    // get their turn in the next pass.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        if (!Object::Resolve(e.owner)) {
            Kill(e);
            continue;
        }
        if (!Ready(e, false)) continue;
        // Indexed again because a predicate asked by Ready may start routines and reallocate
        // entries_, leaving e dangling.
        Resume(entries_[i]);
    }
    Sweep();
}

void RoutineRunner::ResumeFixed() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        // Entries whose owner is gone are only skipped here; the next ResumeFrame kills and sweeps
        // them.
        if (!e.handle || !Object::Resolve(e.owner)) continue;
        if (!Ready(e, true)) continue;
        Resume(entries_[i]);
    }
}

void RoutineRunner::Sweep() {
    // No entry may move while a routine runs, so a sweep asked for then stays pending.
    if (!needsSweep_ || running_ != 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle) {
            FreeSlot(e.id);
            continue;
        }
        if (kept != i) {
            entries_[kept] = e;
            // The slot must follow its entry: with the second of three entries dead, the third
            // moves from index 2 to 1, and its id would otherwise look up the wrong place.
            slots_[static_cast<std::uint32_t>(e.id)].entry = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
    needsSweep_ = false;
}

}  // namespace engine
