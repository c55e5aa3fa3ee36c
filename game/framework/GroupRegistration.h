// GroupRegistration: how the destroy, hide and layer markers join their group on the
// event bus. The group's event name is its enumerator's name; the default value 0 never
// registers, and a marker registers once however often its hook runs.
#pragma once

#include <string>

#include "game/framework/DispathMethod.h"

struct GroupRegistration {
    template <class E>
    static void Regist(E group, const std::string& name, bool& isregisterEvent, const MethodDelgate& handler) {
        if (static_cast<int>(group) == 0 || isregisterEvent) return;
        DispathMethod::registerEvent(name, handler);
        isregisterEvent = true;
    }
    template <class E>
    static void Remove(E group, const std::string& name, bool& isregisterEvent, const MethodDelgate& handler) {
        if (static_cast<int>(group) == 0) return;
        DispathMethod::removeEvent(name, handler);
        isregisterEvent = false;
    }
};
