// The moving half of a follow group.
#include "game/util/PositionEventParent.h"

#include "game/framework/DispathMethod.h"
#include "game/framework/MyDebug.h"
#include "game/util/PositionFollow.h"

// Turns the parent's own movement into an equal shift of its sons, measured against the baseline
// m_last.
void PositionEventParent::OnCreated() {
    m_last = transform().position();
    MyDebug::LogViolet(gameObject().name() + " 注册type = " + PositionEventName(m_Event) +
                       " 的跟随(parent)");
}

void PositionEventParent::FindPositionSon() {
    MyDebug::LogViolet(gameObject().name() + " 发生type = " + PositionEventName(m_Event) +
                       " 的跟随(parent)");
    // Taken before the event, so movement made before this call is not passed on to sons that join
    // now.
    m_last = transform().position();
    DispathMethod::dispathEvent(PositionEventName(m_Event), this);
}

void PositionEventParent::Reset() { m_last = transform().position(); }

void PositionEventParent::SetPosition() {
    const glm::vec3 p = transform().position();
    if (p == m_last) return;
    // Moving from (1,0,0) to (3,0,0) shifts each son by (2,0,0), so its distance to the parent is
    // kept.
    m_lastOffset = p - m_last;
    for (const auto& son : m_sons)
        if (engine::GameObject* go = son.get())
            go->transform().SetPosition(go->transform().position() + m_lastOffset);
    m_last = p;
    // Runs after the sons have moved, so a follower on or below a son already sees its new
    // position.
    for (const auto& follow : m_followsons)
        if (PositionFollow* f = follow.get()) f->SetPosition();
}
