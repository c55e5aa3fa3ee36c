// The following half of a follow group.
#include "game/util/PositionEventSon.h"

#include <algorithm>

#include "game/framework/DispathMethod.h"
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"
#include "game/util/PositionEventParent.h"
#include "game/util/PositionFollow.h"

// Joins this son to the parent that raises the group's event, by writing into that parent's lists.
// RegistEvent listens, OnParent adds the object and its followers, and RemoveEvent takes them out
// again. The two sides meet by event name, so m_Event must be equal on both.
void PositionEventSon::RegistEvent() {
    DispathMethod::registerEvent(PositionEventName(m_Event),
                                 MethodDelgate(this, &PositionEventSon::OnParent));
    MyDebug::LogViolet(gameObject().name() + " 注册type = " + PositionEventName(m_Event) +
                       " 的跟随(son)");
}

void PositionEventSon::OnParent(const std::any& obj) {
    // The pointer form of any_cast gives null instead of throwing when the argument holds any type
    // other than PositionEventParent*.
    PositionEventParent* const* raised = std::any_cast<PositionEventParent*>(&obj);
    parent = raised ? *raised : nullptr;
    if (PositionEventParent* p = parent.get()) {
        CommonFunction::AddList(p->m_sons, engine::Ref<engine::GameObject>(&gameObject()));
        follows.clear();
        // The child search omits the object itself, so its own component is added separately.
        if (auto* own = gameObject().GetComponent<PositionFollow>()) follows.emplace_back(own);
        for (PositionFollow* f :
             CommonFunction::GetComponentsInChildren<PositionFollow>(&transform()))
            follows.emplace_back(f);
        for (const auto& f : follows) CommonFunction::AddList(p->m_followsons, f);
        CommonFunction::AddList(m_joined, parent);
    }
    // Without isMul a single event ends the listening, even one that carried no parent.
    if (!isMul)
        DispathMethod::removeEvent(PositionEventName(m_Event),
                                   MethodDelgate(this, &PositionEventSon::OnParent));
}

void PositionEventSon::RemoveEvent() {
    DispathMethod::removeEvent(PositionEventName(m_Event),
                               MethodDelgate(this, &PositionEventSon::OnParent));
    for (const auto& joined : m_joined) {
        PositionEventParent* p = joined.get();
        // A parent that is already gone has no lists to clean.
        if (!p) continue;
        std::erase(p->m_sons, engine::Ref<engine::GameObject>(&gameObject()));
        for (const auto& f : follows) std::erase(p->m_followsons, f);
    }
    m_joined.clear();
}
