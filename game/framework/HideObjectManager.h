// HideObjectManager: a marker that shows or hides listed objects when the bus raises its
// hide group with a boolean: true activates `m_List` and deactivates `m_ListInversion`,
// false the reverse. The event name is the enumerator's name; the default
// `HideEnent_default` never registers. Objects destroyed meanwhile are skipped.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

enum class HideEvent {
    HideEnent_default = 0,
    Hide3DObject = 1,
    Gold = 2,
    Logo = 3,
};

class HideObjectManager : public MyBehaviour {
public:
    HideEvent m_Event = HideEvent::HideEnent_default;
    std::vector<engine::Ref<engine::GameObject>> m_List;
    std::vector<engine::Ref<engine::GameObject>> m_ListInversion;
    bool isregisterEvent = false;

    // The enumerator's name, or its number for a value without one.
    static std::string EventName(HideEvent event);
    // Raises the group's event with the boolean as argument.
    static void DispathEvent(HideEvent event, bool isHide);

    void RegistEvent() override;
    void RemoveEvent() override;
    // The group's handler; the argument must be a boolean, anything else is logged and
    // ignored.
    void OnHide(const std::any& obj);
};
