// ReplayRecorder: writes a run as a replay (docs/replays.md) while it happens: the header
// at the start, then every frame's length, every input event the platform or the
// automation queues, and every automation command that changes the game other than
// through input (AutomationServer::CommandListener), each line as soon as it is known, so
// a run cut off keeps its replay up to the last frame. One recorder at a time.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/Replay.h"
#include "engine/core/Expected.h"

namespace engine {

class Application;

class ReplayRecorder {
public:
    using Header = std::vector<std::pair<std::string, std::string>>;

    // Starts recording `app` into `path`: the format line and `header` (the screen is
    // added from the current screen) are written now. Fails naming the file when it
    // cannot be written, or while another recorder runs.
    static Expected<std::unique_ptr<ReplayRecorder>> Start(Application& app, const std::string& path,
                                                           const Header& header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // A command the program applied itself between frames (a scripted player's move), to
    // be run again by the replay as the automation runs it.
    void AddCommand(const std::string& line);
    // Frames since the start.
    long long frame() const { return frame_ + pendingCount_; }
    // Writes the frames still pending and the end line with the state `hash`; the replay
    // is complete. Afterwards nothing more is recorded.
    Expected<void> Finish(std::uint64_t hash);
    const std::string& path() const { return path_; }

private:
    ReplayRecorder(std::string path, std::ofstream out);
    void OnFrame(float delta);
    void Write(const Replay::Event& event);
    void WritePendingFrames();
    void Line(const std::string& text);

    std::string path_;
    std::ofstream out_;
    long long frame_ = 0;
    long long pendingCount_ = 0;  // frames of one length not yet written
    float pendingDelta_ = 0.0f;
    int commandDepth_ = 0;  // inside an automation command
    long long recording_ = 0;  // which recording of the process this is
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace engine
