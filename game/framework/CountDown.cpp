// Countdown timing and the clock text format.
#include "game/framework/CountDown.h"

#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"

namespace {

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void CountDown::StartCountDown(int count, MyDelegate::VoidDelegate callback) {
    // Stored before the branch, so a new start replaces the callback of a countdown still running.
    Endfun = callback;
    if (count > 0) {
        EndTime = engine::Time::time() + static_cast<float>(count);
        const DelayFunction::VoidDelegate tick(this, &CountDown::SetTime);
        DelayFunction::Static_RemoveRunFunctionLoop(tick);
        DelayFunction::Static_RunFunctionLoop(tick, &gameObject(), 0.5f, 0.0f);
    } else if (callback) {
        callback();
    }
}

void CountDown::SetTime() {
    const float now = engine::Time::time();
    if (now > EndTime) {
        // The loop is removed before the callback, so a countdown that the callback starts on this
        // object keeps its own loop.
        DelayFunction::Static_RemoveRunFunctionLoop(DelayFunction::VoidDelegate(this, &CountDown::SetTime));
        if (Endfun) Endfun();
        return;
    }
    // The cast drops the fraction: 4.7 seconds left show as 00:04.
    text_ = FormatClock(static_cast<int>(EndTime - now));
    if (engine::Text* label = m_time.get()) label->SetText(text_);
}

std::string CountDown::FormatClock(int x) {
    if (x < 0) return "00:00";
    // 86400 itself is not wrapped and gives 24:00:00, while 86401 becomes 1 and gives 00:01.
    if (x >= 86401) x %= 86400;
    std::string out;
    if (x >= 3600) out = (x <= 35999 ? "0" : "") + std::to_string(x / 3600) + ":";
    const int rest = x % 3600;
    out += (rest < 600 ? "0" : "") + std::to_string(rest / 60) + ":";
    out += TwoDigits(x % 60);
    return out;
}
