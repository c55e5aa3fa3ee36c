// PositionEvent: the follow groups of PositionEventParent and PositionEventSon. Each
// enumerator's name is the bus event by which a group's parent calls its sons.
#pragma once

#include <string>

enum class PositionEvent { EventDef = 0, 引导棋盘坐标 = 1 };

// The event name of a group: the enumerator's name, or its number for a value without one.
inline std::string PositionEventName(PositionEvent event) {
    switch (event) {
        case PositionEvent::EventDef:
            return "EventDef";
        case PositionEvent::引导棋盘坐标:
            return "引导棋盘坐标";
    }
    return std::to_string(static_cast<int>(event));
}
