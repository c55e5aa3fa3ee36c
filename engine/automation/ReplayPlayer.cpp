// Playing a replay on the application, frame by frame.
#include "engine/automation/ReplayPlayer.h"

#include <cstdio>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"

namespace engine {

// Outside input is held back for as long as the player lives, so that only recorded events reach
// the game. The switch is static in Input, and the destructor turns it off for everyone.
ReplayPlayer::ReplayPlayer(Application& app, Replay replay)
    : app_(app), replay_(std::move(replay)), server_(std::make_unique<AutomationServer>(app)) {
    Input::SetOutsideEventsHeldBack(true);
    // A value with one number would leave a width without its height; width 0 makes ApplyDueEvents
    // leave x unscaled.
    if (const auto screen = replay_.Find("screen"))
        if (std::sscanf(screen->c_str(), "%d %d", &recordedWidth_, &recordedHeight_) != 2) recordedWidth_ = 0;
}

ReplayPlayer::~ReplayPlayer() { Input::SetOutsideEventsHeldBack(false); }

// Input and commands recorded after the last frame keep this false until ApplyDueEvents has
// handled them.
bool ReplayPlayer::finished() const { return next_ >= replay_.events.size(); }

// Stops with next_ on a Frames event or at the end. Events handled are passed for good, so Advance
// and StepFrame can both call it before one frame.
void ReplayPlayer::ApplyDueEvents() {
    while (next_ < replay_.events.size()) {
        const Replay::Event& e = replay_.events[next_];
        if (e.kind == Replay::Event::Kind::Frames) return;
        if (e.kind == Replay::Event::Kind::Input) {
            InputEvent input = e.input;
            // From the recorded screen's top-left pixels to the engine's screen space.
            const float sx = recordedWidth_ > 0 ? float(Screen::width()) / float(recordedWidth_) : 1.0f;
            // Recorded at 1280x720 and played at 1920x1080, the point (640, 180) becomes (960,
            // 1080 - 270 = 810), since y is flipped too.
            const float sy = recordedHeight_ > 0 ? float(Screen::height()) / float(recordedHeight_) : 1.0f;
            input.position = {input.position.x * sx, float(Screen::height()) - input.position.y * sy};
            Input::QueueEvent(std::move(input));
        } else {
            const std::string answer = server_->Execute(e.command);
            // A refusal is noted and playing goes on.
            if (answer.rfind("{\"ok\":false", 0) == 0) {
                divergences_.push_back("frame " + std::to_string(e.frame) + ": " + e.command + ": " + answer);
                Log::Warning("replay: the recorded command \"" + e.command + "\" was refused at frame " +
                             std::to_string(e.frame) + ": " + answer);
            }
        }
        ++next_;
    }
}

bool ReplayPlayer::StepFrame() {
    ApplyDueEvents();
    if (finished()) return false;
    const Replay::Event& e = replay_.events[next_];
    app_.Step(e.delta);
    ++frame_;
    // next_ moves on only after the event's last frame; until then doneInEvent_ counts those run.
    if (++doneInEvent_ >= e.count) {
        ++next_;
        doneInEvent_ = 0;
    }
    if (observer_) observer_(frame_);
    return true;
}

// Turns real time into whole recorded frames and carries the rest in owed_: 0.025 s at speed 2
// owes 0.05 s, which runs two frames of 0.02 s and leaves 0.01 s.
int ReplayPlayer::Advance(double realSeconds, double speed) {
    int run = 0;
    if (speed > 0.0 && realSeconds > 0.0) owed_ += realSeconds * speed;
    while (!finished() && !app_.quitRequested()) {
        // Must come before delta is read, so that next_ stands on a Frames event.
        ApplyDueEvents();
        if (finished()) break;
        const double delta = replay_.events[next_].delta;
        if (owed_ < delta) break;
        owed_ -= delta;
        StepFrame();
        ++run;
    }
    if (finished()) owed_ = 0.0;
    if (run == 0 && app_.platform()) {
        // Held or between recorded frames: the window stays drawn and answers its events.
        app_.platform()->BeginFrame();
        app_.platform()->Render(app_.scene());
    }
    return run;
}

}  // namespace engine
