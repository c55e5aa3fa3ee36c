// The companion follows its object's activity and lifetime.
#include "game/util/ChangeLayerState.h"

// Setting a companion does not align its activity at once; it follows from the next enabling,
// disabling or destruction, and without one those do nothing.
void ChangeLayerState::SetFollow(engine::GameObject* follow) { m_follow = follow; }

void ChangeLayerState::OnEnable() {
    if (engine::GameObject* follow = m_follow.get()) follow->SetActive(true);
}

void ChangeLayerState::OnDisable() {
    if (engine::GameObject* follow = m_follow.get()) follow->SetActive(false);
}

void ChangeLayerState::Destroy() {
    if (engine::GameObject* follow = m_follow.get()) engine::Destroy(follow);
}
