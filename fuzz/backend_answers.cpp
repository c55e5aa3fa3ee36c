// Fuzz target: the backend's answers. A loopback server of the target's own answers every
// request with the input as the body; the game's remote value ("IsRealName", for both of
// its readers) and its server time ask it through the real HTTP client and read the answer
// as they read the backend's. One input is one answer to each.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"
#include "game/online/NetworkTime.h"
#include "game/online/OnlineServices.h"
#include "game/online/TovanServer.h"
#include "game/online/TovanWebConfig.h"

namespace {

// Answers each connection's first request with the current body and closes it.
class AnswerServer {
  public:
    AnswerServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 64);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
        thread_.detach();  // lives as long as the process
    }
    int port() const { return port_; }
    void SetBody(std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = std::move(body);
    }
    std::atomic<int> answered{0};

  private:
    void Serve() {
        while (true) {
            const int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            // The request's head (and whatever body arrived with it) is read and dropped.
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd p{c, POLLIN, 0};
                if (::poll(&p, 1, 1000) <= 0) break;
                const ssize_t n = ::read(c, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            std::string body;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                body = body_;
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(c, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(c);
            ++answered;
        }
    }
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_;
};

AnswerServer& Server() {
    static AnswerServer* server = [] {
        auto* s = new AnswerServer();
        fuzz::FuzzGame::Boot();
        if (!OnlineServices::UseBackend("http://127.0.0.1:" + std::to_string(s->port()))) std::abort();
        return s;
    }();
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Application& app = fuzz::FuzzGame::Boot();
    AnswerServer& server = Server();
    server.SetBody(std::string(fuzz::FuzzGame::Text(data, size)));
    NetworkTime::ResetForTests();
    TovanServer::ResetForTests();
    TovanWebConfig::ResetForTests();
    const int before = server.answered.load();
    engine::GameObject* host = engine::GameObject::Create("FuzzOnline");
    host->AddComponent<NetworkTime>();
    host->AddComponent<TovanServer>();
    host->AddComponent<TovanWebConfig>();
    // Until each of the three has had its answer, then two frames more so the last one
    // is read (a refused answer waits for a retry, which the host's end cancels).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        app.Step();
        if (server.answered.load() - before >= 3 && TovanServer::_isRealNameTag && TovanWebConfig::_isRealNameTag) {
            app.Step();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    app.Step();
    app.scene().DestroyImmediate(host);
    return 0;
}
