// ComponentCast<T>: dynamic_cast's answer for a component, remembered per dynamic class.
// A component's class never changes, and within one class the step from the Component
// part to the T part (a base, or an interface such as a pointer handler) is always the
// same, so the first cast of each class is asked of dynamic_cast and every later one is a
// table look-up. The hot searches (GetComponent, the pointer handlers, the interface walk)
// test every component of an object against a type, and most answers are "no", which
// dynamic_cast only gives after walking the class's bases comparing type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ConstInit.h"

namespace engine {
namespace detail {

// One answer per component class, by open addressing on the address of the class's
// type_info. A class met through two type_info objects (two shared libraries) just takes
// two entries with equal answers.
class ClassTable {
public:
    static constexpr std::ptrdiff_t kNotThisType = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;

    std::ptrdiff_t Find(const std::type_info* type) const {
        if (slots_.empty()) return kUnknown;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == type) return slots_[i].offset;
            if (!slots_[i].type) return kUnknown;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Place(type, offset);
        ++used_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static std::size_t Hash(const std::type_info* type) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    }
    void Place(const std::type_info* type, std::ptrdiff_t offset) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash(type) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = {type, offset};
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.type) Place(s.type, s.offset);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// The step from the Component part to the T part per class (or kNotThisType).
template <class T>
STONERIDGE_CONSTINIT inline ClassTable castTable{};

}  // namespace detail

// The component as a T, or nullptr when it is not one (or is null).
template <class T>
T* ComponentCast(Component* c) {
    using Target = std::remove_cv_t<T>;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    detail::ClassTable& table = detail::castTable<Target>;
    std::ptrdiff_t offset = table.Find(type);
    if (offset == detail::ClassTable::kUnknown) {
        Target* t = dynamic_cast<Target*>(c);
        offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::ClassTable::kNotThisType;
        table.Add(type, offset);
        return t;
    }
    if (offset == detail::ClassTable::kNotThisType) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(c) + offset);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<std::remove_cv_t<T>>(const_cast<Component*>(c));
}

}  // namespace engine
