// stoneridge: the game's executable. The common command line, platform and loop come from
// AppRunner; this file adds the game's own options and builds the game's scene.
#include "app/AppRunner.h"
#include "game/online/OnlineServices.h"

int main(int argc, char** argv) {
    app::AppDefinition definition;
    definition.name = "stoneridge";
    definition.usage = std::string("  --level N           start level N of the shipped levels (default 1)\n") +
                       OnlineServices::kUsage;
    definition.build = [](const std::vector<std::string>& options) -> engine::Expected<void> {
        auto rest = OnlineServices::TakeOptions(options);  // --backend URL, or STONERIDGE_BACKEND
        if (!rest) return engine::Fail(rest.error());
        if (!rest->empty()) return engine::Fail("unknown option " + rest->front());
        return {};
    };
    return app::RunApp(argc, argv, definition);
}
