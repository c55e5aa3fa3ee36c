// Object: base of everything the scene can destroy (game objects and components).
// Every object owns a slot in a process-wide handle table; a handle is an index plus a
// generation, so a reference to a freed object resolves to none instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ConstInit.h"

namespace engine {

// An index into the handle table plus the generation the slot had when it was taken.
// Index 0 is never used, so a default handle is "none".
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object;

namespace detail {
// The handle table's parts (Object keeps the one table).
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};
struct HandleTable {
    std::vector<HandleSlot> slots;  // slot 0 (made with the first object) stays empty: "none"
    std::uint32_t freeHead = 0;
    std::size_t live = 0;
    std::uint64_t nextInstanceId = 1;
};
}  // namespace detail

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

    // The live object behind a handle, or nullptr once it was freed. Inline: every
    // reference and every frame pass goes through it.
    static Object* Resolve(ObjectHandle handle) {
        const std::vector<Slot>& slots = table_.slots;
        if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Number of live objects in the process (tests use it to find leaks).
    static std::size_t LiveCount();

    // A new generation for the same slot: every handle and reference taken before reads
    // as none, as if the object had been freed and this one made. For pooled objects
    // taken back into use (Scene::Rejoin).
    void RenewHandle();

protected:
    // Frees the handle before the object is deleted, so no reference can reach a
    // half-destroyed object through its derived destructors.
    void Retire();

private:
    friend class Scene;
    using Slot = detail::HandleSlot;
    using HandleTable = detail::HandleTable;
    // Constant-initialised, so it exists before any static that makes objects and is
    // destroyed after all of them.
    static STONERIDGE_CONSTINIT inline HandleTable table_{};

    ObjectHandle handle_;
    std::uint64_t instanceId_ = 0;
    bool destroyQueued_ = false;
};

// Readable, demangled name of a type, for logs ("DelayFunction", "engine::Transform").
std::string TypeName(const std::type_info& type);

}  // namespace engine
