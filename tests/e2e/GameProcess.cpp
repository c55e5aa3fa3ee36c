// Child process with two pipes. The child's stderr is left to the test's stderr so that
// its log shows up in a failing test's output.
#include "tests/e2e/GameProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace e2e {

// Runs programs for the end-to-end tests in two ways: to completion through popen, or as a child
// that is fed command lines and read back line by line. The constructor puts two pipes on the
// child's stdin and stdout; Send relies on SendRaw, which writes to one and reads the other. Alive
// and Kill may collect the exit status early, and reaped_ then keeps Finish from waiting twice.
// Finish closes the pipes and clears the process id, after which the object counts as not running.
ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}


GameProcess::GameProcess(const std::vector<std::string>& args, std::string executable) {
    int toChild[2], fromChild[2];
    // Returning early leaves pid_ at -1, so running() is false and the caller can tell.
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        std::vector<std::string> all{executable, "--automation"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of `all`, which must stay unchanged until execv.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test.
        _exit(127);
    }
    close(toChild[0]);
    // While the parent held this write end, reading out_ would never report the child's end of
    // output.
    close(fromChild[1]);
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    // Applies to the whole test process: writing to a dead child then fails in write() instead of
    // killing the test.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        if (!reaped_) kill(pid_, SIGKILL);
        Finish();
    }
}

nlohmann::json GameProcess::Send(const std::string& command) {
    const std::optional<std::string> answer = SendRaw(command);
    if (!answer) return {{"ok", false}, {"error", "no answer from the game"}};
    auto parsed = nlohmann::json::parse(*answer, nullptr, false);
    if (parsed.is_discarded()) return {{"ok", false}, {"error", "not JSON: " + *answer}};
    return parsed;
}

std::optional<std::string> GameProcess::SendRaw(const std::string& command, int timeoutSeconds) {
    const std::string line = command + "\n";
    for (std::size_t sent = 0; sent < line.size();) {
        if (in_ < 0) return std::nullopt;
        const ssize_t n = write(in_, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        sent += static_cast<std::size_t>(n);
    }
    // A command that never answers fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // Look in buffer_ before reading, since one read may bring more than a line: "a\nb\n"
        // returns "a" and keeps "b\n" for the next call.
        const std::size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return answer;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool GameProcess::Alive() {
    if (pid_ <= 0 || reaped_) return false;
    if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
    reaped_ = true;  // Finish reads the status kept here
    return false;
}

bool GameProcess::Kill() {
    if (pid_ <= 0 || reaped_) return false;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    reaped_ = true;
    // False if the child had already exited by itself before the signal.
    const bool killed = WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
    Finish();
    return killed;
}

int GameProcess::Finish() {
    if (pid_ <= 0) return -1;
    // Close stdin before waiting, so a child blocked on input sees its end and can exit.
    if (in_ >= 0) close(in_);
    in_ = -1;
    if (!reaped_) waitpid(pid_, &status_, 0);
    if (out_ >= 0) close(out_);
    out_ = -1;
    pid_ = -1;
    reaped_ = false;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace e2e
