// GameProcess: runs the real stoneridge executable with --automation and talks to it over
// pipes, one command line out, one JSON answer line back.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The platform layer's test program (the engine demo scene).
inline constexpr const char* kDemoExecutable = STONERIDGE_DEMO_EXECUTABLE;

// A shell command run to its end: its exit code (-1 when a signal ended it or it did not
// start) and what it wrote to standard output.
struct ShellRun {
    int code = -1;
    std::string out;
};
ShellRun RunShell(const std::string& command);

class GameProcess {
public:
    // Starts an executable (the game unless told otherwise) with these extra arguments
    // (the automation flag is added).
    explicit GameProcess(const std::vector<std::string>& args, std::string executable = STONERIDGE_EXECUTABLE);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running() const { return pid_ > 0; }
    // The child's process id (-1 once it has been reaped).
    int pid() const { return pid_; }
    // Sends a command and waits for its answer (a JSON object; {"ok":false} with an
    // "error" when the process died, did not answer in time or answered something that
    // is not JSON).
    nlohmann::json Send(const std::string& command);
    // Sends a command and returns its answer line as written, or nothing when the process
    // closed its output or gave no whole line within `timeoutSeconds`.
    std::optional<std::string> SendRaw(const std::string& command, int timeoutSeconds = 60);
    // Whether the process still runs (it has not exited or been killed).
    bool Alive();
    // Closes stdin and waits for the exit code.
    int Finish();
    // Kills the process with SIGKILL, as a phone's system or a crash would, and reaps it;
    // true when the kill is what ended it.
    bool Kill();

private:
    int pid_ = -1;
    int in_ = -1;   // we write
    int out_ = -1;  // we read
    bool reaped_ = false;
    int status_ = 0;
    std::string buffer_;
};

}  // namespace e2e
