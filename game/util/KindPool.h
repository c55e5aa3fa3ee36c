// KindPool<T>: parked instances of one component class, by the template they were made
// from (their kind), so objects made and dropped many times a second (soldier figures,
// their weapon and shield parts) are instanced once and then reused. A parked instance is
// inactive, under the layer it was parked at; taking it places it under the new parent at
// zero local placement and activates it. T keeps `m_poolKind` (-1 for an instance made
// outside the pool) and resets its own state before it is given back.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/util/CommonFunction.h"

template <class T>
class KindPool {
public:
    // A parked instance of template `kind` placed under `parent`, or else a new instance
    // of the template; nullptr when the loader has no such template.
    static T* Take(const std::string& kind, engine::Transform* parent) {
        const int index = KindIndex(kind);
        std::vector<engine::Ref<T>>& parked = kinds_[static_cast<std::size_t>(index)].parked;
        while (!parked.empty()) {
            T* item = parked.back().get();  // one destroyed meanwhile is dropped
            parked.pop_back();
            if (!item || item->gameObject().IsDestroyQueued()) continue;
            engine::Transform& t = item->transform();
            t.SetParent(parent, false);
            t.SetLocalPosition(glm::vec3(0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(1.0f));
            item->gameObject().SetActive(true);
            return item;
        }
        T* made = CommonFunction::InstanceTemplate<T>(kind, parent);
        if (made) made->m_poolKind = index;
        return made;
    }

    // Parks a live instance of the pool under `layer`, inactive. One made outside the pool
    // is destroyed instead.
    static void Give(T* item, engine::Transform* layer) {
        if (!item) return;
        const int index = item->m_poolKind;
        if (index < 0 || static_cast<std::size_t>(index) >= kinds_.size()) {
            engine::Destroy(&item->gameObject());
            return;
        }
        item->gameObject().SetActive(false);
        item->transform().SetParent(layer, false);
        kinds_[static_cast<std::size_t>(index)].parked.emplace_back(item);
    }

    // Instances parked for `kind` (tests).
    static std::size_t ParkedCount(const std::string& kind) {
        for (const Kind& k : kinds_)
            if (k.name == kind) return k.parked.size();
        return 0;
    }

    // Forgets every parked instance (tests; the instances stay in the scene).
    static void Clear() { kinds_.clear(); }

private:
    struct Kind {
        std::string name;
        std::vector<engine::Ref<T>> parked;
    };

    // A handful of kinds (six figures, the chosen parts): a walk beats hashing the name.
    static int KindIndex(const std::string& kind) {
        for (std::size_t i = 0; i < kinds_.size(); ++i)
            if (kinds_[i].name == kind) return static_cast<int>(i);
        kinds_.push_back({kind, {}});
        return static_cast<int>(kinds_.size() - 1);
    }

    static inline std::vector<Kind> kinds_;
};
