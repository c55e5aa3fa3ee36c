// CountDown: a text countdown. It refreshes its label twice a second through the
// scheduler and calls its end callback once the end time has passed.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"

class CountDown : public MyBehaviour {
public:
    // Starts counting `count` seconds of game time; with count <= 0 calls `callback` at once.
    void StartCountDown(int count, MyDelegate::VoidDelegate callback);
    // The scheduler loop's callback: shows the remaining time or ends the countdown.
    void SetTime();

    // Remaining whole seconds as a clock text: "00:00" below 0, hours only from 3600 on,
    // values of 86401 and more taken modulo 86400 (65 -> 01:05, 3725 -> 01:02:05).
    static std::string FormatClock(int seconds);

    // The last text shown (also when no label is set).
    const std::string& text() const { return text_; }
    engine::Ref<engine::Text> m_time;
    MyDelegate::VoidDelegate Endfun;

private:
    float EndTime = 0.0f;
    std::string text_;
};
