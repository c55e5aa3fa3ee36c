// The effect pools: first play, park and renewal.
#include "game/battle/PooledEffect.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/DelayDestory.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

namespace {

// Every component below `t` but the transforms, parents' before children's, each object's
// in its order: the order activation wakes them in.
template <class F>
void ForEachComponent(engine::Transform& t, F&& f) {
    engine::GameObject& go = t.gameObject();
    // Counting from 1 leaves out component 0, the object's transform.
    for (std::size_t i = 1; i < go.componentCount(); ++i) f(*go.GetComponentAt(i));
    for (std::size_t i = 0; i < t.children().size(); ++i) ForEachComponent(*t.children()[i], f);
}

void PlaceAt(engine::GameObject& effect, engine::Transform* at) {
    engine::Transform& t = effect.transform();
    // Parenting without keeping the world placement and then resetting the local values puts the
    // effect exactly on `at`. A reused effect would otherwise carry over the offset, turn and
    // scale it had under its last parent.
    t.SetParent(at, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

// Finds the kind by a linear search, or appends an empty one. Kinds are only ever appended, so an
// index stored in m_poolKind stays right for the whole run.
int PooledEffect::KindIndex(const std::string& kind) {
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].name == kind) return static_cast<int>(i);
    kinds_.push_back({kind, {}});
    return static_cast<int>(kinds_.size() - 1);
}

std::size_t PooledEffect::ParkedCount(const std::string& kind) {
    for (const Kind& k : kinds_)
        if (k.name == kind) return k.parked.size();
    return 0;
}

engine::GameObject* PooledEffect::Play(const std::string& kind, engine::Transform* at) {
    const int index = KindIndex(kind);
    // Taken after KindIndex, whose push_back can move the kinds and would leave an earlier
    // reference dangling.
    std::vector<engine::Ref<PooledEffect>>& parked = kinds_[static_cast<std::size_t>(index)].parked;
    engine::GameObject* effect = nullptr;
    // Takes the latest parked effect first. Each entry is popped before it is tested, so a dead
    // one is gone from the pool whether or not a usable one follows.
    while (!parked.empty() && !effect) {
        PooledEffect* item = parked.back().get();  // one destroyed meanwhile is dropped
        parked.pop_back();
        if (!item || item->gameObject().IsDestroyQueued()) continue;
        PlaceAt(item->gameObject(), at);
        item->Renew();
        effect = &item->gameObject();
    }
    if (!effect) {
        effect = CommonFunction::InstanceTemplate(kind, at);
        if (!effect) return nullptr;
        if (auto* timer = effect->GetComponent<DelayDestory>()) {
            // Read before the timer is destroyed. Park later needs both fields set below: with
            // m_poolKind still at -1 it destroys the effect instead of pooling it.
            const float delay = timer->delay;
            engine::DestroyImmediate(timer);  // not started yet: it never destroys
            auto* pooled = effect->AddComponent<PooledEffect>();
            pooled->m_delay = delay;
            pooled->m_poolKind = index;
        }
        effect->SetActive(true);
    }
    // Applies to new and reused effects alike. Without a Bomb layer the effect stays a child of
    // `at`.
    if (engine::Transform* bomb = LayerControl::Bomb.get()) effect->transform().SetParent(bomb, true);
    return effect;
}

void PooledEffect::OnStart() {
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &PooledEffect::Park),
                                                &gameObject(), m_delay);
}

void PooledEffect::Park() {
    if (m_poolKind < 0 || static_cast<std::size_t>(m_poolKind) >= kinds_.size()) {
        engine::Destroy(&gameObject());
        return;
    }
    // Pairs with RegistEvent in Renew, so a parked effect is not in the marker's group.
    if (auto* marker = GetComponent<DestoryManager>()) marker->RemoveEvent();
    ForEachComponent(transform(), [](engine::Component& c) {
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&c)) particles->Stop(true);
    });
    gameObject().SetActive(false);
    // Gone for whatever held it, as a destroyed effect would be: references, calls
    // waiting for it, its entries in the frame passes.
    gameObject().RenewHandle();
    ForEachComponent(transform(), [](engine::Component& c) { c.RenewHandle(); });
    // The pool's own reference is made last, because RenewHandle above cuts off every reference
    // taken before it.
    kinds_[static_cast<std::size_t>(m_poolKind)].parked.emplace_back(this);
}

void PooledEffect::Renew() {
    engine::Scene& scene = gameObject().scene();
    // Parking took the components out of the frame passes, so they are put back before SetActive
    // wakes the object.
    ForEachComponent(transform(), [&scene](engine::Component& c) { scene.Rejoin(&c); });
    gameObject().SetActive(true);
    if (auto* marker = GetComponent<DestoryManager>()) marker->RegistEvent();
}
