// RoutineRunner: keeps the running routines of one scene and resumes them when their
// waits are over; the scene reaches it through engine/core's RoutineHost. A routine ends
// with its owner (destroyed or deactivated). An exception thrown by a routine ends that
// routine and is logged.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineHost.h"
#include "engine/loop/Routine.h"

namespace engine {

class Component;
class Scene;

class RoutineRunner final : public RoutineHost {
public:
    explicit RoutineRunner(Scene& scene) : scene_(scene) {}
    ~RoutineRunner() override;

    // Takes the routine and runs it at once up to its first wait. Returns its id.
    std::uint64_t Start(Component& owner, Routine&& routine) override;
    void Stop(std::uint64_t id) override;
    void StopAll(const Component& owner) override;
    // Ends the routines of every component of an object (it became inactive).
    void StopAllOf(ObjectHandle gameObject) override;
    bool IsRunning(std::uint64_t id) const;
    std::size_t count() const { return entries_.size(); }

    // Resumes routines whose frame, time or predicate waits are over.
    void ResumeFrame() override;
    // Resumes routines waiting for fixed steps (after each fixed step).
    void ResumeFixed() override;

private:
    friend class Routine;
    struct Entry {
        Routine::Handle handle;
        ObjectHandle owner;
        ObjectHandle ownerObject;
        std::uint64_t id;
        bool stop = false;  // asked to stop while it was running
        // The routine's wait as it stood when its last resume returned (a wait changes only
        // while its routine runs): the frame's walk over thousands of routines reads this
        // list alone, not each routine's frame. A predicate is still asked of the frame.
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        long long afterFrame = 0;
        double until = 0.0;
        long long fixedSteps = 0;
        std::uint64_t child = 0;
    };
    // A routine's id is its slot in slots_ (low half) and the slot's generation (high
    // half, never 0): the slot says where its entry lies in entries_, so a look-up (each
    // resume and each child wait asks) is one step whatever the number of routines. A
    // slot is freed when its entry is swept and comes back with the next generation, so
    // the id of a routine that ended names no later one.
    struct Slot {
        std::uint32_t generation = 1;  // never 0, so no id is
        std::uint32_t entry = 0;  // index in entries_ while in use; next free slot once freed
    };
    std::uint64_t Adopt(Routine::Handle handle, ObjectHandle owner, ObjectHandle ownerObject);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const { return const_cast<RoutineRunner*>(this)->Find(id); }
    void Kill(Entry& entry);
    // Resumes one entry; false when it has finished (or failed) and must go.
    bool Resume(Entry& entry);
    bool Ready(const Entry& entry, bool fixedPass) const;
    void Sweep();
    std::uint64_t TakeSlot(std::uint32_t entry);
    void FreeSlot(std::uint64_t id);

    Scene& scene_;
    // In the order routines were started (Adopt appends, Sweep keeps the order): the
    // order they resume in.
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t freeSlot_ = kNoSlot;
    std::uint64_t running_ = 0;  // id of the routine being resumed, if any
    bool needsSweep_ = false;
};

}  // namespace engine
