// stoneridge: the game's executable. The common command line, platform and loop come from
// AppRunner; this file adds the game's own options and starts the game.
#include <charconv>
#include <string>

#include "app/AppRunner.h"
#include "app/GameStart.h"
#include "game/devtools/DevTools.h"
#include "game/online/OnlineServices.h"

namespace {

engine::Expected<int> ParseLevel(const std::string& word) {
    int level = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), level);
    if (ec != std::errc() || end != word.data() + word.size() || level < 1 || level > 100000)
        return engine::Fail("--level needs a level number from 1, not " + word);
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppDefinition definition;
    definition.name = "stoneridge";
    definition.usage =
        "  --level N           enter level N of the shipped levels at once (testers)\n"
        "  --level-file FILE   enter the level description in FILE (as level N with --level)\n"
        "  --menu              with either: the level loaded behind the main menu, not entered\n"
        "The game opens at the main menu; its start button plays your current level. Drag\n"
        "from a blue building to another to lay a link, swipe across your links on the ground\n"
        "to cut them; Escape pauses. With --automation, `click` presses the buttons, `touch`\n"
        "plays as a finger does, `link FROM TO` and `cut FROM TO` by building id, and `state`\n"
        "shows the game and the battle.\n";
    definition.usage += OnlineServices::kUsage;
    definition.usage += DevTools::kUsage;
    definition.build = [](const std::vector<std::string>& options) -> engine::Expected<void> {
        // The online layer takes its own options (--backend) first.
        const auto rest = OnlineServices::TakeOptions(options);
        if (!rest) return engine::Fail(rest.error());
        // Then the developer tools theirs (--editor, --content).
        const auto withoutDev = DevTools::TakeOptions(*rest);
        if (!withoutDev) return engine::Fail(withoutDev.error());
        const std::vector<std::string>& own = *withoutDev;
        int level = 1;
        bool levelGiven = false;
        std::string levelFile;
        bool enter = true;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (own[i] == "--level") {
                if (i + 1 >= own.size()) return engine::Fail("--level needs a value");
                const auto parsed = ParseLevel(own[++i]);
                if (!parsed) return engine::Fail(parsed.error());
                level = *parsed;
                levelGiven = true;
            } else if (own[i] == "--menu") {
                enter = false;
            } else if (own[i] == "--level-file") {
                if (i + 1 >= own.size()) return engine::Fail("--level-file needs a value");
                levelFile = own[++i];
            } else {
                return engine::Fail("unknown option " + own[i]);
            }
        }
        if (const auto booted = app::GameStart::Boot(); !booted) return booted;
        // Without a level the launcher's first frame opens the main menu; a tester's level
        // is entered on that frame instead.
        if (!levelFile.empty() || levelGiven || !enter) {
            const auto started = levelFile.empty() ? app::GameStart::StartLevel(level, enter)
                                                   : app::GameStart::StartLevelFile(levelFile, level, enter);
            if (!started) return started;
        }
        return DevTools::Open(level);
    };
    definition.shutdown = &app::GameStart::Shutdown;
    return app::RunApp(argc, argv, definition);
}
