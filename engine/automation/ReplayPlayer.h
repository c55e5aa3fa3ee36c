// ReplayPlayer: plays a replay's frames, input events and commands on a running
// application, from a state the program has brought it to (the same start as the
// recording's: docs/replays.md). It steps the application itself, so it is called between
// frames, never from inside one: a command-line run plays every frame at once
// (StepFrame until finished); a program showing a replay in its window calls Advance once
// a loop with the real time gone by and a speed (1, 2, 4; 0 holds it, paused), and the
// window is redrawn while no recorded frame is due. While it plays, the window's own
// pointer and keys are held back; the replay's pointer positions are scaled from the
// recorded screen to the current one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/Replay.h"

namespace engine {

class Application;
class AutomationServer;

class ReplayPlayer {
public:
    ReplayPlayer(Application& app, Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Runs the next recorded frame with the inputs and commands that came before it;
    // false once every frame has run (the call that says so runs the inputs and commands
    // after the last frame).
    bool StepFrame();
    // Runs the frames due after `realSeconds` more of real time at `speed` times the
    // recorded pace; with none due it only redraws the window. Returns the frames run.
    int Advance(double realSeconds, double speed);
    bool finished() const;
    long long frame() const { return frame_; }  // recorded frames run
    long long frameCount() const { return replay_.endFrame; }
    const Replay& replay() const { return replay_; }
    // Called after each recorded frame with the frames run so far.
    void SetFrameObserver(std::function<void(long long frame)> observer) { observer_ = std::move(observer); }
    // Commands the game refused on the replay, which it took when recorded, as
    // "frame F: LINE: REASON": the replay went another way.
    const std::vector<std::string>& divergences() const { return divergences_; }

private:
    void ApplyDueEvents();

    Application& app_;
    Replay replay_;
    std::unique_ptr<AutomationServer> server_;
    std::size_t next_ = 0;        // the next event
    long long doneInEvent_ = 0;   // frames run of the frames event at next_
    long long frame_ = 0;
    int recordedWidth_ = 0, recordedHeight_ = 0;  // the screen of the recording
    double owed_ = 0.0;           // recorded seconds due but not yet run
    std::function<void(long long)> observer_;
    std::vector<std::string> divergences_;
};

}  // namespace engine
