// The frame loop, identical headless and on the desktop.
#include "engine/loop/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Time.h"
#include "engine/loop/RoutineRunner.h"

namespace engine {
namespace {
// Drives one scene frame by frame: Step runs a whole frame in a fixed order, and StepFrames and
// Run repeat it until quit_ is set. The constructor installs a routine runner in the scene and
// makes this application and its scene the current ones. g_current forms a stack through
// previous_, so nested applications must be destroyed in reverse order of creation.
Application* g_current = nullptr;
}

Application::Application(std::string sceneName) : scene_(std::make_unique<Scene>(std::move(sceneName))) {
    auto routines = std::make_unique<RoutineRunner>(*scene_);
    routines_ = routines.get();
    scene_->SetRoutineHost(std::move(routines));
    previous_ = g_current;
    g_current = this;
    Scene::SetActive(scene_.get());
}

Application::~Application() {
    // This also destroys the runner that routines_ points to. Current() still returns this
    // application meanwhile, and the platform still exists.
    scene_.reset();
    platform_.reset();
    g_current = previous_;
}

Application* Application::Current() { return g_current; }

void Application::SetPlatform(std::unique_ptr<PlatformBackend> platform) { platform_ = std::move(platform); }

void Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.emplace_back(phase, std::move(hook));
}

void Application::RunHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) hooks_[i].second();
}

void Application::Step(float unscaledDelta) {
    // Another application may have been built or stepped since the last frame, so the active scene
    // is set anew.
    Scene::SetActive(scene_.get());
    if (platform_) platform_->BeginFrame();
    RunHooks(FramePhase::AfterInput);
    const int fixedSteps = Time::BeginFrame(unscaledDelta);
    for (int i = 0; i < fixedSteps; ++i) {
        Time::BeginFixedStep();
        scene_->RunFixedUpdate();
        Time::EndFixedStep();
    }
    scene_->RunStart();
    scene_->RunUpdate();
    scene_->RunRoutines();
    scene_->RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    if (platform_) platform_->Render(*scene_);
    RunHooks(FramePhase::EndOfFrame);
    scene_->FlushDestroyed();
    Time::EndFrame();
    if (platform_ && platform_->QuitRequested()) quit_ = true;
}

void Application::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames && !quit_; ++i) Step(unscaledDelta);
}

#ifdef __EMSCRIPTEN__
namespace {
std::chrono::steady_clock::time_point g_lastFrame;
}  // namespace

extern "C" std::uintptr_t stackSave();

// The browser owns the loop: it calls one frame per animation frame, and a loop of our own
// would never hand control back to the page. Handing the loop over unwinds main's stack
// without running its destructors, but the C++ exception support restores the stack
// pointer on the way out, so every later call from the page (a frame, an input event, an
// automation command) would reuse the frames in which main's objects, this application
// among them, still live. Once main has unwound, the page therefore moves the stack pointer
// back below the deepest of them, where the loop was entered, before anything else runs.
int Application::Run() {
    EM_ASM({
        var entered = $0;
        addOnPostRun(function() { stackRestore(entered); });
    }, stackSave());
    g_lastFrame = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg(
        [](void* self) {
            // A frame after a long gap (a hidden tab comes back) counts as a short one, so
            // the game goes on where it paused instead of jumping.
            const auto now = std::chrono::steady_clock::now();
            const float dt = std::min(std::chrono::duration<float>(now - g_lastFrame).count(), 0.1f);
            g_lastFrame = now;
            auto* app = static_cast<Application*>(self);
            app->Step(dt);
            if (app->quit_) emscripten_cancel_main_loop();
        },
        this, 0, 1);  // the browser's own rate; never returns
    return exitCode_;
}
#else
int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quit_) {
        const auto frameStart = Clock::now();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Step(dt);
        if (targetFrameRate_ > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
            const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
            std::this_thread::sleep_until(next);
        }
    }
    return exitCode_;
}
#endif

void Application::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

}  // namespace engine
