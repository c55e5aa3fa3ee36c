// MyBehaviourLoop<T>: per-class pools of scene components. Buildings and obstacles of
// one city are recycled (deactivated, never destroyed) and reused by the next city.
// All three lists are class-wide, one set per T. Subclasses keep m_loopItems themselves:
// they add themselves when created and remove themselves when destroyed.
#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

// Every live item of the list, in order, each with its object deactivated.
template <class T>
std::vector<engine::Ref<T>> RecycleList(const std::vector<engine::Ref<T>>& list) {
    std::vector<engine::Ref<T>> out;
    for (const auto& item : list) {
        if (T* live = item.get()) {
            live->gameObject().SetActive(false);
            out.push_back(item);
        }
    }
    return out;
}

template <class T>
class MyBehaviourLoop : public MyBehaviour {
public:
    static inline std::vector<engine::Ref<T>> m_loopItems;
    static inline std::vector<engine::Ref<T>> m_recycleItem;
    static inline std::map<int, std::vector<engine::Ref<T>>> m_group;

    static void AddGroupItem(T* item, int groupId) {
        auto& list = m_group[groupId];
        for (const auto& r : list)
            if (r == engine::Ref<T>(item)) return;
        list.emplace_back(item);
    }

    // Deactivates a live item and makes it available for reuse.
    static void RecycleItem(T* item) {
        if (!item) return;
        item->gameObject().SetActive(false);
        m_recycleItem.emplace_back(item);
    }
    static void RecycleItem(const engine::Ref<T>& item) { RecycleItem(item.get()); }

    // Group 0 recycles every live instance and forgets the groups; another group
    // recycles its own items and is left empty.
    static void PoolRecycle(int group) {
        if (group == 0) {
            m_recycleItem = Recycle(m_loopItems);
            m_group.clear();
            return;
        }
        auto it = m_group.find(group);
        if (it == m_group.end()) return;
        const std::vector<engine::Ref<T>> items = it->second;
        for (const auto& item : items) RecycleItem(item);
        it->second.clear();
    }

    // Every live item of the list, in order, each deactivated.
    static std::vector<engine::Ref<T>> Recycle(const std::vector<engine::Ref<T>>& list) { return RecycleList(list); }

    // Forgets every list (tests).
    static void ResetPool() {
        m_loopItems.clear();
        m_recycleItem.clear();
        m_group.clear();
    }
};
