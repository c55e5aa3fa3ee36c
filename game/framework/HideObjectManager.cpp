// Hide groups: registration under the group's name and the show/hide handler.
#include "game/framework/HideObjectManager.h"

#include "engine/core/GameObject.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/GroupRegistration.h"
#include "game/framework/MyDebug.h"

// Switches listed scene objects on or off when their group's event is raised. DispathEvent and the
// registration both take the event name from EventName, which is what makes them meet on the bus.
std::string HideObjectManager::EventName(HideEvent event) {
    switch (event) {
        case HideEvent::HideEnent_default: return "HideEnent_default";
        case HideEvent::Hide3DObject: return "Hide3DObject";
        case HideEvent::Gold: return "Gold";
        case HideEvent::Logo: return "Logo";
    }
    return std::to_string(static_cast<int>(event));
}

void HideObjectManager::DispathEvent(HideEvent event, bool isHide) {
    DispathMethod::dispathEvent(EventName(event), std::any(isHide));
}

void HideObjectManager::RegistEvent() {
    // RemoveEvent builds its own delegate from the same object and method; the bus finds the
    // registration by equality, so the two must stay alike.
    GroupRegistration::Regist(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &HideObjectManager::OnHide));
}

void HideObjectManager::RemoveEvent() {
    GroupRegistration::Remove(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &HideObjectManager::OnHide));
}

void HideObjectManager::OnHide(const std::any& obj) {
    // The match is exact: an int 1 yields null here and is logged, not taken as true.
    const bool* value = std::any_cast<bool>(&obj);
    if (!value) {
        MyDebug::LogWarning("HideObjectManager.OnHide: the argument of \"" + EventName(m_Event) + "\" is not a bool (" +
                          gameObject().Path() + ")");
        return;
    }
    for (const auto& item : m_List)
        if (engine::GameObject* go = item.get()) go->SetActive(*value);
    // Runs second, so an object in both lists ends in the inverted state: with true it is
    // activated, then deactivated.
    for (const auto& item : m_ListInversion)
        if (engine::GameObject* go = item.get()) go->SetActive(!*value);
}
