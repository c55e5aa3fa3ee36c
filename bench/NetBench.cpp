// A frame never waits on the network: frame times of a headless application with the HTTP
// client polled in its frame loop,
//   BM_FrameNoBackend       nothing in flight
//   BM_FrameStalledBackend  16 requests held by a backend that accepts and never answers
//   BM_FrameStalledSending  the same backend, and a new request every frame (the oldest
//                           cancelled beyond 64 in flight), as a chatty game would send
//   BM_FrameEndlessDownload a download from a server that streams without end as fast as
//                           loopback carries it (sent again whenever the size cap ends it)
// Each runs 10 repetitions; compare the medians (docs/architecture.md has the figures).
// Scene: 500 components with a small update each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <thread>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/net/HttpClient.h"
#include "tests/support/SilentServer.h"

namespace {

// A loopback server that answers every connection with a body that never ends.
class EndlessServer {
  public:
    EndlessServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                "Connection: close\r\n\r\n";
            const std::string chunk(64 * 1024, 'z');
            while (!stop_) {
                pollfd p{listen_, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                const int c = ::accept(listen_, nullptr, nullptr);
                if (c < 0) continue;
                char request[4096];
                (void)::recv(c, request, sizeof request, 0);
                bool open = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) > 0;
                while (open && !stop_) {
                    pollfd w{c, POLLOUT, 0};
                    if (::poll(&w, 1, 20) <= 0) continue;
                    open = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
                }
                ::close(c);
            }
        });
    }
    ~EndlessServer() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pack"; }

  private:
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class Spinner : public engine::Component {
  public:
    float angle = 0.0f;

  protected:
    void Update() override {
        angle += 0.5f;
        transform().SetEulerAngles({0.0f, std::fmod(angle, 360.0f), 0.0f});
    }
};

struct World {
    World() {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Time::Reset();
        app = std::make_unique<engine::Application>("Bench");
        for (int i = 0; i < 500; ++i)
            engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
        client = std::make_unique<engine::HttpClient>();
        client->AttachTo(*app);
        app->StepFrames(10);
    }
    ~World() {
        client.reset();
        app.reset();
    }
    engine::HttpRequest Stalled(const std::string& url) {
        engine::HttpRequest r;
        r.method = engine::HttpMethod::Post;
        r.url = url;
        r.body = R"({"userId":"bench","levelId":1})";
        r.headers = {{"Content-Type", "application/json;charset=utf-8"}};
        r.timeoutSeconds = engine::HttpRequest::kMaxTimeoutSeconds;
        return r;
    }
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::HttpClient> client;
};

void BM_FrameNoBackend(benchmark::State& state) {
    World w;
    for (auto _ : state) w.app->Step();
}

void BM_FrameStalledBackend(benchmark::State& state) {
    testsupport::SilentServer silent;
    World w;
    for (int i = 0; i < 16; ++i) w.client->Send(w.Stalled(silent.url() + "levelData"), nullptr);
    w.app->StepFrames(30);  // connected and waiting
    for (auto _ : state) w.app->Step();
    state.counters["in_flight"] = static_cast<double>(w.client->inFlight());
    state.counters["accepted"] = silent.accepted();
}

void BM_FrameStalledSending(benchmark::State& state) {
    testsupport::SilentServer silent;
    World w;
    std::deque<std::uint64_t> ids;
    for (auto _ : state) {
        ids.push_back(w.client->Send(w.Stalled(silent.url() + "levelData"), nullptr));
        if (ids.size() > 64) {
            w.client->Cancel(ids.front());
            ids.pop_front();
        }
        w.app->Step();
    }
    state.counters["in_flight"] = static_cast<double>(w.client->inFlight());
}

void BM_FrameEndlessDownload(benchmark::State& state) {
    EndlessServer endless;
    World w;
    bool running = false;
    int ended = 0;
    auto start = [&] {
        engine::HttpRequest r;
        r.url = endless.url();
        r.saveTo = "/dev/null";
        r.maxResponseBytes = std::size_t(256) << 20;
        r.timeoutSeconds = engine::HttpRequest::kMaxTimeoutSeconds;
        running = true;
        w.client->Send(r, [&](const engine::HttpResponse&) {
            running = false;
            ++ended;
        });
    };
    start();
    w.app->StepFrames(5);
    for (auto _ : state) {
        if (!running) start();
        w.app->Step();
    }
    state.counters["capped"] = ended;
}

BENCHMARK(BM_FrameNoBackend)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameStalledBackend)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameStalledSending)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameEndlessDownload)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
