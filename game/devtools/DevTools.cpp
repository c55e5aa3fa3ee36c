// The developer tools' options and start.
#include "game/devtools/DevTools.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/devtools/Dev.h"
#include "game/devtools/LevelEditorAutomation.h"
#include "game/devtools/PanelLevelBtn.h"

// Separates the developer options from the launcher's other words and later starts the tools.
// TakeOptions leaves its results in s_editor and the panel's ContentFolder, so it must run before
// Open, which reads s_editor.
engine::Expected<std::vector<std::string>> DevTools::TakeOptions(const std::vector<std::string>& options) {
    std::vector<std::string> rest;
    // Run from a build tree, the editor writes the source tree's content, where the
    // shipped levels live.
    PanelLevelBtn::ContentFolder = STONERIDGE_RESOURCE_ROOT;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "--editor") {
            s_editor = true;
        } else if (options[i] == "--content") {
            if (i + 1 >= options.size()) return engine::Fail("--content needs a folder");
            // Stepping i past the folder keeps it out of the returned words; if the option is
            // repeated, the last folder wins.
            const std::string folder = options[++i];
            if (!std::filesystem::is_directory(folder)) return engine::Fail("--content: no folder " + folder);
            PanelLevelBtn::ContentFolder = folder;
        } else {
            rest.push_back(options[i]);
        }
    }
    return rest;
}

engine::Expected<void> DevTools::Open(int level) {
    LevelEditorAutomation::Install();
    if (!s_editor) return {};
    Dev* dev = engine::GameObject::Create("Dev")->AddComponent<Dev>();
    // Set before the component's first frame, when Dev::OnStart reads it.
    dev->m_Level = level;
    return {};
}
