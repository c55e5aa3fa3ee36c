// EnabledRegistry<T>: the enabled instances of one component type across every scene, for
// the passes that walk them instead of the whole scene (cameras, canvases, colliders,
// lights, particle systems, mesh renderers). The component adds itself in OnEnable and
// removes itself in OnDisable, so the list holds exactly the enabled ones.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class EnabledRegistry {
public:
    // The registry of T that the type's own code fills.
    static EnabledRegistry& Of() {
        static EnabledRegistry registry;
        return registry;
    }

    const std::vector<T*>& items() const { return items_; }

    // Keeps the order of enabling, for types where order decides something (the first
    // light is the sun; of two cameras at one depth the first is the main one).
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { std::erase(items_, item); }

    // Constant-time forms for types with many instances whose order means nothing: each
    // item keeps its index in its member `slot`, and the last item fills a removed place.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    void AddUnordered(T* item, std::size_t T::*slot) {
        item->*slot = items_.size();
        items_.push_back(item);
    }
    void RemoveUnordered(T* item, std::size_t T::*slot) {
        const std::size_t i = item->*slot;
        if (i < items_.size() && items_[i] == item) {
            items_[i] = items_.back();
            items_[i]->*slot = i;
            items_.pop_back();
        }
        item->*slot = kNoSlot;
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine
