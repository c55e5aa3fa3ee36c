// The frame-rate read-out.
#include "game/devtools/ShowFPS.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/gui/DevGui.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"

void ShowFPS::OnCreated() {
    engine::Application::SetTargetFrameRate(144);
    if (engine::Application* app = engine::Application::Current()) engine::DevGui::Enable(*app);
}

// Starts the first window here, so the time since start-up does not count as frame time.
void ShowFPS::OnStart() { m_LastUpdateShowTime = engine::Time::realtimeSinceStartup(); }

void ShowFPS::Update() {
    ++m_FrameUpdate;
    const float now = engine::Time::realtimeSinceStartup();
    const float since = now - m_LastUpdateShowTime;
    // The second test keeps the division below valid when the interval is set to zero. For
    // example, 30 frames in 0.5 s give 60.
    if (since >= m_UpdateShowDeltaTime && since > 0.0f) {
        m_FPS = static_cast<float>(m_FrameUpdate) / since;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
    engine::DevGui::Label(30.0f, static_cast<float>(engine::Screen::height() - 100), Text());
}

std::string ShowFPS::Text() const {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, m_FPS);
    // to_chars writes no terminator, so r.ptr marks the end of the text.
    return "FPS: " + std::string(buffer, r.ptr);
}
