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
    };
    std::uint64_t Adopt(Routine::Handle handle, ObjectHandle owner, ObjectHandle ownerObject);
    Entry* Find(std::uint64_t id);
    void Kill(Entry& entry);
    // Resumes one entry; false when it has finished (or failed) and must go.
    bool Resume(Entry& entry);
    bool Ready(const RoutineWait& wait, bool fixedPass) const;
    void Sweep();

    Scene& scene_;
    std::vector<Entry> entries_;
    // entries_ stays in the order of its ids (Adopt appends the next id, Sweep keeps the
    // order), so an id is found by halving: a few steps among thousands of routines, and no
    // memory taken per routine started, as a hash map's node would be.
    std::uint64_t nextId_ = 1;
    std::uint64_t running_ = 0;  // id of the routine being resumed, if any
    bool needsSweep_ = false;
};

}  // namespace engine
