// Application: the frame loop. The same loop runs headless (tests step it with explicit
// deltas) and on the desktop (a platform backend polls input, renders and paces frames).
// Frame order, written down once:
//   1. platform input      4. Start, then Update       7. render
//   2. clocks advance      5. routines resume          8. end-of-frame hooks
//   3. fixed steps         6. LateUpdate               9. destroy flush
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class RoutineRunner;

// What a platform brings to the loop; the headless application has none.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual void BeginFrame() {}            // poll window and input events
    virtual void Render(Scene& /*scene*/) {}
    virtual bool QuitRequested() const { return false; }
};

enum class FramePhase { AfterInput, AfterLateUpdate, EndOfFrame };

class Application {
public:
    explicit Application(std::string sceneName = "Game");
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or nullptr.
    static Application* Current();

    Scene& scene() { return *scene_; }
    // The runner of the scene's routines (installed in the scene as its RoutineHost).
    RoutineRunner& routines() { return *routines_; }
    void SetPlatform(std::unique_ptr<PlatformBackend> platform);
    PlatformBackend* platform() { return platform_.get(); }

    // One frame of `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta = 1.0f / 60.0f);
    void StepFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    // Runs in real time until Quit or the platform asks to stop; returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }

    // -1 = uncapped, otherwise frames per second that Run paces itself to.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int targetFrameRate() { return targetFrameRate_; }

    // Engine services (HTTP polling, input edge reset, ...) join the loop here.
    void AddFrameHook(FramePhase phase, std::function<void()> hook);

private:
    void RunHooks(FramePhase phase);

    std::unique_ptr<Scene> scene_;
    RoutineRunner* routines_ = nullptr;  // owned by the scene
    std::unique_ptr<PlatformBackend> platform_;
    std::vector<std::pair<FramePhase, std::function<void()>>> hooks_;
    bool quit_ = false;
    int exitCode_ = 0;
    Application* previous_ = nullptr;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
