// DestoryManager: a marker that destroys its scene object (with everything below it)
// when the bus raises its destroy group. The group's event name is the enumerator's name
// as written ("重启销毁", "EntryGame", ...); the default `none` never registers, so a
// marker the content left at 0 never reacts.
#pragma once

#include <any>
#include <string>

#include "game/framework/MyBehaviour.h"

enum class DestoryEvent {
    none = 0,
    重启销毁 = 2,  // destroy on restart: whatever is left of a city when the next one loads
    EntryGame = 3,
    EntryMain = 4,
    GuideFinger = 5,
};

class DestoryManager : public MyBehaviour {
public:
    DestoryEvent m_Event = DestoryEvent::none;
    bool isregisterEvent = false;

    // The event name of a group: the enumerator's name, or its number for a value that
    // has no enumerator (content may hold any integer).
    static std::string EventName(DestoryEvent event);
    // Raises the group's event with no argument.
    static void DispathEvent(DestoryEvent event);

    void RegistEvent() override;
    void RemoveEvent() override;
    // The group's handler: queues the marker's own object for destruction.
    void MyDestroy(const std::any& obj);
};
