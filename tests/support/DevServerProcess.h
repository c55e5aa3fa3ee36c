// DevServerProcess: the development backend run as a process of the test's own, on a free
// loopback port (--port 0, the port read from its first line), over a fresh folder. Its
// control requests and the list of what it received are one call each. Header-only; the
// test defines STONERIDGE_DEVSERVER, the executable's path.
#pragma once

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

class DevServerProcess {
  public:
    // Starts the server over `root` (made if missing); running() tells whether it came up.
    explicit DevServerProcess(std::string root) : root_(std::move(root)) {
        std::filesystem::create_directories(root_);
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(STONERIDGE_DEVSERVER, STONERIDGE_DEVSERVER, "--port", "0", "--root",
                    root_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The first line: "listening on PORT".
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c[256];
            const ssize_t n = ::read(out[0], c, sizeof c);
            if (n <= 0) break;
            line.append(c, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        if (line.rfind("listening on ", 0) == 0) port_ = std::stoi(line.substr(13));
    }
    ~DevServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // Sends SIGTERM and waits up to `within` for the process to end; true when it did
    // (with its exit status in `status`).
    bool Terminate(std::chrono::milliseconds within, int* status = nullptr) {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                if (status) *status = st;
                return true;
            }
            ::usleep(10000);
        }
        return false;
    }

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& root() const { return root_; }
    // The base address the game is pointed at ("http://127.0.0.1:PORT/").
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Every request it received, oldest first.
    nlohmann::json Received() {
        auto r = Client().Get("/devserver/received");
        return r && r->status == 200 ? nlohmann::json::parse(r->body) : nlohmann::json::array();
    }
    // Received requests to `path` only.
    nlohmann::json ReceivedAt(const std::string& path) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& r : Received())
            if (r["path"] == path) out.push_back(r);
        return out;
    }
    void Forget() { Client().Delete("/devserver/received"); }
    // The next `times` requests of `path` answered by `rule` (JSON: status, body,
    // bodyBytes, delayMs; times -1 for always).
    void Rule(const std::string& path, nlohmann::json rule, int times = 1) {
        rule["path"] = path;
        rule["times"] = times;
        Client().Post("/devserver/rules", rule.dump(), "application/json");
    }
    void ClearRules() { Client().Delete("/devserver/rules"); }
    void SetConfig(const std::string& name, const std::string& value) {
        Client().Put("/devserver/config/" + name, value, "text/plain");
    }
    void SetTime(long long seconds) {
        Client().Put("/devserver/time", std::to_string(seconds), "text/plain");
    }

  private:
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(10, 0);
        return c;
    }

    std::string root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
