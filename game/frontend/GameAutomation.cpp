// The `game` automation section.
#include "game/frontend/GameAutomation.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/automation/AutomationServer.h"
#include "engine/core/GameObject.h"
#include "game/battle/Data.h"
#include "game/framework/LocalData.h"
#include "game/framework/LayerControl.h"
#include "game/frontend/LevelStars.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelWin.h"

namespace {

// Children of the window layer that are parts of a screen, not panels opened over it.
bool IsScreenPart(std::string_view name) {
    // Names are compared whole, so PanelFinger does not cover PanelFinger2 and both must be
    // listed.
    static constexpr std::array<std::string_view, 5> parts{"PanelMain", "PanelGame", "PanelGold", "PanelFinger",
                                                           "PanelFinger2"};
    for (std::string_view p : parts)
        if (name == p) return true;
    // Any other name counts as a part unless it begins with Panel: itemTips is a part,
    // PanelCityMap is an open panel. Names shorter than five characters are fine, as substr stops
    // at the end.
    return name.substr(0, 5) != "Panel";
}

}  // namespace

std::string GameAutomation::ScreenName() {
    engine::Transform* layer = LayerControl::LayerWindowUI.get();
    if (!layer) return "none";
    bool game = false, menu = false;
    const auto& children = layer->children();
    // The top-most open panel wins: siblings drawn later lie above.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const engine::GameObject& go = (*it)->gameObject();
        if (!go.activeSelf()) continue;
        const std::string& name = go.name();
        // The result panels are tested before IsScreenPart, which would otherwise let them through
        // under their full names instead of win and lost.
        if (name == "PanelWin") return "win";
        if (name == "PanelLost") return "lost";
        if (!IsScreenPart(name)) return name;
        // The menu and the level are only remembered here, because an open panel further down the
        // list still takes precedence over them.
        game = game || name == "PanelGame";
        menu = menu || name == "PanelMain";
    }
    // With both active, the menu wins over the level.
    if (menu) return "menu";
    if (game) return "level";
    return "none";
}

std::string GameAutomation::StateJson() {
    const Data& data = Data::Instance();
    nlohmann::json state{
        {"screen", ScreenName()},
        {"level", data.NewLevel()},
        {"city", data.CityInxde},
        {"gold", data.UserGold()},
        {"goldShown", data.GoldShown()},
        {"saveBlocked", LocalData::IsSaveBlocked()},
        {"paused", PanelGame::IsPaused()},
        {"speedUp", data.isSpeedUp},
        {"settings", {{"music", data.IsMusic()}, {"sound", data.IsSound()}, {"shake", data.IsShake()}}},
        {"mapReplay", data.isMapReplay},
    };
    // Each city won so far, by its number: the stars and the time of its best win.
    nlohmann::json levels = nlohmann::json::object();
    // NewLevel itself is excluded: at 4 the loop visits cities 1 to 3. A city without stars is
    // left out, and at 1 the section is an empty object, not null.
    for (int level = 1; level < data.NewLevel(); ++level)
        if (const int stars = LevelStars::BestStars(level); stars > 0)
            levels[std::to_string(level)] = {{"stars", stars}, {"bestTime", LevelStars::BestTime(level)}};
    state["levels"] = std::move(levels);
    // The win key exists only while there is a current win panel, so readers must check for it
    // first.
    if (const PanelWin* win = PanelWin::Current()) {
        const LevelStars::Result& r = win->stars();
        state["win"] = {{"stars", r.stars},  {"earned", r.earned},     {"time", r.time},
                        {"par", r.par},      {"newBest", r.newBest},   {"bestStars", r.bestStars},
                        {"bestTime", r.bestTime}};
    }
    return state.dump();
}

void GameAutomation::Install() { engine::AutomationServer::RegisterStateProvider("game", &GameAutomation::StateJson); }
