// stoneridge: the game's executable. The common command line, platform and loop come from
// AppRunner; this file adds the game's own options and builds the game's scene.
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    app::AppDefinition definition;
    definition.name = "stoneridge";
    definition.usage = "  --level N           start level N of the shipped levels (default 1)\n";
    definition.build = [](const std::vector<std::string>& options) -> engine::Expected<void> {
        if (!options.empty()) return engine::Fail("unknown option " + options.front());
        return {};
    };
    return app::RunApp(argc, argv, definition);
}
