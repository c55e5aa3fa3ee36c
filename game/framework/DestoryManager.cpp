// Destroy groups: registration under the group's name and the handler.
#include "game/framework/DestoryManager.h"

#include "game/framework/DispathMethod.h"
#include "game/framework/GroupRegistration.h"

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
    GroupRegistration::Regist(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &DestoryManager::MyDestroy));
}

void DestoryManager::RemoveEvent() {
    GroupRegistration::Remove(m_Event, EventName(m_Event), isregisterEvent, MethodDelgate(this, &DestoryManager::MyDestroy));
}

void DestoryManager::MyDestroy(const std::any&) {
    // Queued, not immediate: the bus may still be walking a snapshot that holds
    // callbacks of objects below this one.
    engine::Destroy(&gameObject());
}
