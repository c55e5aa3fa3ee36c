// RoutineHost: what the object model asks of the runner of a scene's routines. Routines
// and their runner belong to engine/loop (RoutineRunner implements this interface); core
// only hands a routine to its owner's scene and ends routines whose owner goes away, so
// it sees this interface and never the loop.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Routine;

class RoutineHost {
public:
    virtual ~RoutineHost() = default;
    // Takes the routine for `owner` and runs it at once up to its first wait; returns its id.
    virtual std::uint64_t Start(Component& owner, Routine&& routine) = 0;
    virtual void Stop(std::uint64_t id) = 0;
    // Ends the routines of one component (destroyed).
    virtual void StopAll(const Component& owner) = 0;
    // Ends the routines of every component of an object (deactivated or destroyed).
    virtual void StopAllOf(ObjectHandle gameObject) = 0;
    // Resumes the routines whose waits are over: once a frame, and after each fixed step.
    virtual void ResumeFrame() = 0;
    virtual void ResumeFixed() = 0;

protected:
    // Every Start marks its owner and the owner's object: the scene asks the runner to end
    // routines only of objects so marked (a deactivation or a destruction of any other has
    // none to end), so the many objects that never run one cost no walk of the routines.
    static void MarkOwner(Component& owner);
};

}  // namespace engine
