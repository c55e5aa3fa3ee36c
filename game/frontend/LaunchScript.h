// LaunchScript: the launcher of the scene "Game". When it is created it brings the
// catalogue and the loader up and applies the developer switches; on its first frame it
// opens the main menu and the gold counter, announces the chosen models, starts the menu
// music and sends the start-up telemetry. Routines that wait across frames from layers
// without a component of their own run on it (MyStartRoutine).
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "game/framework/MyBehaviour.h"

class LaunchScript : public MyBehaviour {
  public:
    // The launcher of the running scene; set when it is created, never cleared.
    static inline engine::Ref<LaunchScript> _instance;

    // Runs `routine` on the launcher; without one it runs nothing and logs in red.
    static void MyStartRoutine(engine::Routine routine);
    // What the first frame does after its steps: a tester's level entered at once
    // (the executable's --level). Empty: the main menu stays.
    static inline std::function<void()> AfterFirstFrame;
    // Runs the first-frame steps now, before the first frame, once (the start pass then
    // skips them): a tester's level is there before any frame runs. When the first frame
    // has already run, what follows it (AfterFirstFrame) runs now.
    static void RunFirstFrameNow();
    // The developer components named by ConfigDev, added by their registered names so
    // that the front end needs none of the developer tools' headers.
    static constexpr const char* kShowFPS = "ShowFPS";
    static constexpr const char* kDevAssistantGUI = "DevAssistantGUI";
    // The store has been erased by ConfigDev.IsClear in this process run.
    static bool ClearedThisRun() { return s_cleared; }
    // Forgets the once-per-run erase (tests that run several launchers).
    static void ResetForTests() {
        s_cleared = false;
        AfterFirstFrame = nullptr;
    }

  protected:
    void OnCreated() override;
    void OnStart() override;

  private:
    void FirstFrame();
    void AddNamedComponent(const char* name);
    bool m_firstFrameDone = false;
    static inline bool s_cleared = false;
};
