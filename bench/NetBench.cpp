// A frame never waits on the network: frame times of a headless application with the HTTP
// client polled in its frame loop,
//   BM_FrameNoBackend       nothing in flight
//   BM_FrameStalledBackend  16 requests held by a backend that accepts and never answers
//   BM_FrameStalledSending  the same backend, and a new request every frame (the oldest
//                           cancelled beyond 64 in flight), as a chatty game would send
// Each runs 10 repetitions; compare the medians (docs/architecture.md has the figures).
// Scene: 500 components with a small update each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/net/HttpClient.h"
#include "tests/support/SilentServer.h"

namespace {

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

}  // namespace

BENCHMARK_MAIN();
