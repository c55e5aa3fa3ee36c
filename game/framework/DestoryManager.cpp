// Destroy groups: registration under the group's name and the handler.
#include "game/framework/DestoryManager.h"

#include "game/framework/DispathMethod.h"

std::string DestoryManager::EventName(DestoryEvent event) {
    switch (event) {
        case DestoryEvent::none: return "none";
        case DestoryEvent::重启销毁: return "重启销毁";
        case DestoryEvent::EntryGame: return "EntryGame";
        case DestoryEvent::EntryMain: return "EntryMain";
        case DestoryEvent::GuideFinger: return "GuideFinger";
    }
    return std::to_string(static_cast<int>(event));
}

void DestoryManager::DispathEvent(DestoryEvent event) { DispathMethod::dispathEvent(EventName(event)); }

void DestoryManager::RegistEvent() {
    if (m_Event == DestoryEvent::none || isregisterEvent) return;
    DispathMethod::registerEvent(EventName(m_Event), MethodDelgate(this, &DestoryManager::MyDestroy));
    isregisterEvent = true;
}

void DestoryManager::RemoveEvent() {
    if (m_Event == DestoryEvent::none) return;
    DispathMethod::removeEvent(EventName(m_Event), MethodDelgate(this, &DestoryManager::MyDestroy));
    isregisterEvent = false;
}

void DestoryManager::MyDestroy(const std::any&) {
    // Queued, not immediate: the bus may still be walking a snapshot that holds
    // callbacks of objects below this one.
    engine::Destroy(&gameObject());
}
