// Handle table of all live objects. Main thread only, like the rest of the scene.
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

// Construction takes a slot from the free list or grows the table, and Retire changes the slot's
// generation and puts it at the list's head, so the slot freed last is reused first.
Object::Object() {
    HandleTable& t = table_;
    if (t.slots.empty()) t.slots.emplace_back();  // slot 0: "none"
    std::uint32_t index;
    if (t.freeHead != 0) {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    handle_ = {index, slot.generation};
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() { Retire(); }

void Object::Retire() {
    // The destructor calls this again after an early Retire; the cleared handle keeps the slot
    // from being freed twice.
    if (handle_.index == 0) return;
    HandleTable& t = table_;
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    // The counter wraps from 4294967295 to 1, so 0 stays unique to default handles.
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = t.freeHead;
    t.freeHead = handle_.index;
    handle_ = {};
    --t.live;
}

void Object::RenewHandle() {
    if (handle_.index == 0) return;
    Slot& slot = table_.slots[handle_.index];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    handle_.generation = slot.generation;
}

std::size_t Object::LiveCount() { return table_.live; }

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine
