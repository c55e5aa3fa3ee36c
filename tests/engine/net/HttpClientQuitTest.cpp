// Closing the HTTP client while a name look-up is still running. This test binary brings its
// own getaddrinfo, which curl's resolver thread calls instead of the C library's: for one
// name it holds the look-up until the test lets it go. A client whose closing waited for the
// look-up could only return after that release, so the order of the two shows it, not a
// clock. (The watchdog only keeps a failing run from hanging; a passing one never meets it.)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr const char* kHeldName = "held-lookup.invalid";

// The one look-up the resolver is kept in.
struct HeldLookUp {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;

    void Enter() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool IsReleased() {
        std::lock_guard lock(mutex);
        return released;
    }
};

// Never destroyed: a resolver thread left behind may still hold it at exit.
HeldLookUp& Held() {
    static auto* held = new HeldLookUp;
    return *held;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) noexcept {
    if (node && std::strcmp(node, kHeldName) == 0) {
        Held().Enter();
        return EAI_NONAME;
    }
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, result);
}

namespace {

using namespace std::chrono_literals;

TEST(HttpClientQuit, ClosingWithALookUpInFlightDoesNotWaitForIt) {
    engine::Time::Reset();
    auto app = std::make_unique<engine::Application>("Net");
    auto client = std::make_unique<engine::HttpClient>();
    client->AttachTo(*app);
    engine::HttpRequest request;
    request.url = std::string("http://") + kHeldName + "/levelData";
    request.timeoutSeconds = engine::HttpRequest::kMaxTimeoutSeconds;
    client->Send(request, nullptr);

    // Frames run until curl's resolver thread is inside the held look-up.
    HeldLookUp& held = Held();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (true) {
        {
            std::lock_guard lock(held.mutex);
            if (held.entered) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the look-up never started";
        app->Step();
        std::this_thread::sleep_for(1ms);
    }

    std::mutex m;
    std::condition_variable closedSignal;
    bool closed = false;
    bool closedWhileHeld = false;
    std::thread closer([&] {
        client.reset();
        const bool stillHeld = !held.IsReleased();
        std::lock_guard lock(m);
        closed = true;
        closedWhileHeld = stillHeld;
        closedSignal.notify_all();
    });
    {
        std::unique_lock lock(m);
        closedSignal.wait_for(lock, 20s, [&] { return closed; });
    }
    held.Release();
    closer.join();
    EXPECT_TRUE(closedWhileHeld) << "closing the client waited for the name look-up";
}

}  // namespace
