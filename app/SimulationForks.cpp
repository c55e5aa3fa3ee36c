// The harness's fork server: children forked from the booted game, a free slot taking the
// next game, each child in a data folder of its own.
#include "app/SimulationForks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLogName = "stoneridge.log";

// The child's own data folder: a copy of what the harness's folder held when it forked
// (its store as the boot and the warm-up left it), so the game reads what it would have
// read in a process of its own. The log starts empty; the other children's folders stay.
std::unique_ptr<ScratchFolder> OwnFolder(const std::string& parent) {
    auto made = ScratchFolder::Make();
    if (!made) return nullptr;
    std::error_code ec;
    for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().filename() == kLogName) continue;
        fs::copy_file(it->path(), fs::path((*made)->path()) / it->path().filename(), ec);
        if (ec) return nullptr;
    }
    if (ec) return nullptr;
    engine::Paths::SetDataFolder((*made)->path());
    engine::Log::OpenFile((*made)->path() + "/" + kLogName);
    return std::move(*made);
}

// The child: plays its game, writes the line to `out` and ends without running the
// harness's exit handlers (they belong to the parent's process).
[[noreturn]] void Child(const SimulationForks::Game& game, const std::string& parent, int out) {
    // As before the fork server, a game's log lines stay out of the harness's output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::close(quiet);
    }
    int code = 1;
    try {
        auto folder = OwnFolder(parent);
        if (folder) {
            const std::string line = game() + "\n";
            std::size_t written = 0;
            while (written < line.size()) {
                const ssize_t n = ::write(out, line.data() + written, line.size() - written);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                written += static_cast<std::size_t>(n);
            }
            code = written == line.size() ? 0 : 1;
            // Closed before their folder goes.
            engine::KeyValueStore::ResetShared();
            engine::Log::CloseFile();
            folder.reset();
        }
    } catch (const std::exception&) {
        code = 1;
    }
    ::_exit(code);
}

struct Running {
    pid_t pid = -1;
    int fd = -1;
    std::size_t index = 0;
    std::string out;
};

}  // namespace

int SimulationForks::Threads() {
    std::error_code ec;
    int n = 0;
    for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        ++n;
    return n > 0 ? n : 1;
}

bool SimulationForks::Prepare() {
    engine::HttpClient& http = engine::HttpClient::Shared();
    // What the boot sent (to the harness's refusing address) answers within moments; its
    // callbacks run here rather than being dropped. A real backend's slow answer is dropped
    // after a second: the harness plays no online feature.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (http.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http.Pause();
    // Written out whole, so each child copies a store no connection has open; the next
    // use (a child's) opens its own.
    engine::KeyValueStore::ResetShared();
    // Buffered output would be written once more by every child.
    engine::Log::CloseFile();
    std::fflush(stdout);
    std::fflush(stderr);
    const int threads = Threads();
    if (threads != 1) {
        engine::Log::Warning("simulate: " + std::to_string(threads) +
                             " threads run, so the games are not forked but started as processes of their own");
        return false;
    }
    return true;
}

void SimulationForks::Run(const std::vector<Game>& games, int jobs, const Done& done) {
    const std::string parent = engine::Paths::DataFolder();
    std::vector<Running> running;
    std::vector<std::string> lines(games.size());
    std::vector<bool> ended(games.size(), false);
    std::size_t next = 0, reported = 0;
    auto finish = [&](std::size_t index, std::string line) {
        lines[index] = std::move(line);
        ended[index] = true;
        while (reported < games.size() && ended[reported]) {
            done(reported, lines[reported]);
            lines[reported].clear();
            ++reported;
        }
    };
    while (reported < games.size()) {
        while (next < games.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
            int pipeEnds[2];
            if (::pipe2(pipeEnds, O_CLOEXEC) != 0) break;
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(pipeEnds[0]);
                for (const Running& r : running) ::close(r.fd);
                Child(games[next], parent, pipeEnds[1]);
            }
            ::close(pipeEnds[1]);
            if (pid < 0) {
                ::close(pipeEnds[0]);
                break;
            }
            running.push_back({pid, pipeEnds[0], next++, {}});
        }
        if (running.empty()) {
            // Not even one child could be started: the game is an error, the next may fare better.
            engine::Log::Error(std::string("simulate: cannot start a game's process: ") + std::strerror(errno));
            finish(next++, "");
            continue;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error(std::string("simulate: waiting for the games failed: ") + std::strerror(errno));
            return;
        }
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[i];
            char buffer[4096];
            const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            ::close(r.fd);
            int status = 0;
            while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::string line = clean ? r.out.substr(0, r.out.find('\n')) : std::string();
            const std::size_t index = r.index;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            finish(index, std::move(line));
        }
    }
}

}  // namespace app
