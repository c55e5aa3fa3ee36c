// stoneridge: command line entry point. Until the game's own scene exists this runs a
// small scene headless: a scheduler host, a growing "building" score and a countdown,
// and reports what happens frame by frame.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/platform/Paths.h"
#include "game/framework/CountDown.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"

namespace {

// A stand-in building: its score grows every second while it sends nothing.
struct DemoBuilding : MyBehaviour {
    int score = 10;
    void Grow() {
        ++score;
        DispathMethod::dispathEvent("ItemProgressEventUIUpdate", score);
    }
    void OnStart() override { DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &DemoBuilding::Grow), &gameObject(), 1.0f, 1.0f); }
};

struct Reporter {
    void OnProgress(const std::any& score) { std::printf("  score is now %d at %.1f s\n", std::any_cast<int>(score), engine::Time::time()); }
    void OnEnd() { std::puts("  countdown finished"); }
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) engine::Paths::SetDataFolder(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atoi(argv[++i]);
    }
    engine::Log::OpenFile(engine::Paths::DataFolder() + "/stoneridge.log");
    std::puts("StoneRidge (headless demo scene; the window and the game's screens come next)");
    engine::Application app("Game");
    app.scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
    app.scene().CreateObject("Building")->AddComponent<DemoBuilding>();
    auto* countdown = app.scene().CreateObject("CountDown")->AddComponent<CountDown>();
    Reporter reporter;
    DispathMethod::registerEvent("ItemProgressEventUIUpdate", MethodDelgate(&reporter, &Reporter::OnProgress));
    countdown->StartCountDown(seconds - 1, MyDelegate::VoidDelegate(&reporter, &Reporter::OnEnd));
    std::printf("running %d seconds of game time at 60 frames per second\n", seconds);
    app.StepFrames(seconds * 60, 1.0f / 60.0f);
    std::printf("done after %lld frames, game time %.2f s\n", engine::Time::frameCount(), engine::Time::time());
    return 0;
}
