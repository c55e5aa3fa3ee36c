// The `settings` automation command.
#include "game/frontend/SettingAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationServer.h"
#include "game/battle/Data.h"
#include "game/frontend/PanelSetting.h"

// Answers an automation command with a JSON snapshot of the player's settings, read afresh from
// the shared Data on each call. The registered handler checks its arguments, opens the settings
// panel if asked, and then returns that same snapshot.
std::string SettingAutomation::Settings() {
    const Data& data = Data::Instance();
    return nlohmann::json{{"music", data.IsMusic()},
                          {"sound", data.IsSound()},
                          {"shake", data.IsShake()},
                          {"colorBlind", data.IsColorBlind()},
                          {"language", data.Language()}}
        .dump();
}

void SettingAutomation::Install() {
    engine::AutomationServer::RegisterCommand(
        "settings", [](const std::vector<std::string>& args) -> engine::Expected<std::string> {
            // The size is tested first, so args[0] is read only when it exists.
            if (args.size() > 1 || (args.size() == 1 && args[0] != "open"))
                return engine::Fail("settings takes nothing, or \"open\"");
            // A panel that cannot be made gives an error in place of the snapshot.
            if (!args.empty() && !PanelSetting::Create()) return engine::Fail("the settings panel cannot be made");
            return Settings();
        });
}

void SettingAutomation::Uninstall() { engine::AutomationServer::UnregisterCommand("settings"); }
