// stoneridge_demo: the platform layer's test program. It runs exactly as the game's
// executable does (the same command line, platforms and automation) but shows the engine's
// demo scene, so the engine's end-to-end tests do not depend on the game.
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "tests/e2e/demo/DemoScene.h"

int main(int argc, char** argv) {
    app::AppDefinition definition;
    definition.name = "stoneridge_demo";
    definition.usage = "Shows the engine demo scene: coloured boxes, a panel with a label and a button;\n"
                       "touches and clicks are counted in the automation state.\n";
    definition.build = [](const std::vector<std::string>& options) -> engine::Expected<void> {
        if (!options.empty()) return engine::Fail("unknown option " + options.front());
        demo::BuildDemoScene();
        engine::Log::Info("showing the engine demo scene");
        return {};
    };
    return app::RunApp(argc, argv, definition);
}
