// Object: base of everything the scene can destroy (game objects and components).
// Every object owns a slot in a process-wide handle table; a handle is an index plus a
// generation, so a reference to a freed object resolves to none instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {

// An index into the handle table plus the generation the slot had when it was taken.
// Index 0 is never used, so a default handle is "none".
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // Unique for the whole run; never reused, unlike handle indexes.
    std::uint64_t InstanceId() const { return instanceId_; }
    // True once Destroy has been asked for; the object stays usable until the flush.
    bool IsDestroyQueued() const { return destroyQueued_; }

    // The live object behind a handle, or nullptr once it was freed.
    static Object* Resolve(ObjectHandle handle);
    // Number of live objects in the process (tests use it to find leaks).
    static std::size_t LiveCount();

protected:
    // Frees the handle before the object is deleted, so no reference can reach a
    // half-destroyed object through its derived destructors.
    void Retire();

private:
    friend class Scene;
    ObjectHandle handle_;
    std::uint64_t instanceId_ = 0;
    bool destroyQueued_ = false;
};

// Readable, demangled name of a type, for logs ("DelayFunction", "engine::Transform").
std::string TypeName(const std::type_info& type);

}  // namespace engine
