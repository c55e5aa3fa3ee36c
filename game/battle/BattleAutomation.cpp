// The battle's automation section and commands.
#include "game/battle/BattleAutomation.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationServer.h"
#include "engine/render/Screen.h"
#include "engine/render/Camera.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemProgress.h"

namespace {

// The switch has no default: None and a value outside the enumerators both reach the final return.
const char* ResultName(LevelResult r) {
    switch (r) {
        case LevelResult::Win: return "win";
        case LevelResult::Lost: return "lost";
        case LevelResult::None: break;
    }
    return "none";
}

// A building id given as a word: digits only, within the ids a level may use.
engine::Expected<int> ParseId(const std::string& word) {
    int value = -1;
    // std::from_chars skips no blanks and accepts no plus sign, so " 5", "+5" and an empty word
    // fail by error code. "12a" parses as 12 but stops short of the end, and "-5" parses whole and
    // falls to the range check.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 999)
        return engine::Fail("a building id is a whole number from 0 to 999, not \"" + word.substr(0, 40) + "\"");
    return value;
}

using Request = engine::Expected<void> (*)(int, int);

// Makes the handler shared by both commands, which differ only in name and request function. The
// checks run in order (argument count, FROM, TO, the request) and the first failure is the answer.
// The lambda keeps the bare name pointer, so the name must outlive the handler, as a string
// literal does.
engine::AutomationServer::CommandHandler LinkCommand(const char* name, Request request) {
    return [name, request](const std::vector<std::string>& args) -> engine::Expected<std::string> {
        if (args.size() != 2) return engine::Fail(std::string(name) + " takes two building ids: " + name + " FROM TO");
        const auto from = ParseId(args[0]);
        if (!from) return engine::Fail(from.error());
        const auto to = ParseId(args[1]);
        if (!to) return engine::Fail(to.error());
        // A refused request passes its own error on. Success only echoes the ids: FROM 3 and TO 7
        // answer {"from":3,"to":7}.
        if (const auto done = request(*from, *to); !done) return engine::Fail(done.error());
        nlohmann::json answer{{"from", *from}, {"to", *to}};
        return answer.dump();
    };
}

}  // namespace

// Names registered here must match those in Uninstall, or a handler stays behind after it.
void BattleAutomation::Install() {
    engine::AutomationServer::RegisterStateProvider("battle", &BattleAutomation::State);
    engine::AutomationServer::RegisterCommand("link", LinkCommand("link", &CityFun::RequestLink));
    engine::AutomationServer::RegisterCommand("cut", LinkCommand("cut", &CityFun::RequestCut));
}

void BattleAutomation::Uninstall() {
    engine::AutomationServer::UnregisterStateProvider("battle");
    engine::AutomationServer::UnregisterCommand("link");
    engine::AutomationServer::UnregisterCommand("cut");
}

// Builds a fresh snapshot from the live battle on each call and changes nothing in it. Objects
// that are gone or have no info are left out, so a reader should match buildings by id and not by
// position in the array.
std::string BattleAutomation::State() {
    const Data& data = Data::Instance();
    nlohmann::json buildings = nlohmann::json::array();
    const engine::Camera* camera = engine::Camera::main();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    for (const auto& ref : data.m_itemBuildings) {
        const ItemBuilding* building = ref.get();
        if (!building || !building->info()) continue;
        const BuildingInfo& info = *building->info();
        nlohmann::json links = nlohmann::json::array();
        // Links are given as target ids; a target that is gone or has no info is dropped, so the
        // list can be shorter than LinkItem.
        for (const auto& target : info.LinkItem)
            if (const ItemBuilding* t = target.get(); t && t->info()) links.push_back(t->info()->id);
        nlohmann::json entry{{"id", info.id},         {"team", info.m_team()}, {"type", info.type},
                             {"score", info.Score},   {"maxScore", info.maxScore},
                             {"floors", info.height}, {"links", links}};
        // The screen point in the protocol's top-left pixels; none while the building
        // lies behind the camera.
        if (camera) {
            // WorldToScreenPoint counts y from the bottom, hence the flip: on a screen 1080 high,
            // y 1000 becomes 80. The finite checks come before std::lround, whose result is
            // unspecified for infinities and NaN. When a check fails the entry has no "screen" key
            // at all.
            const glm::vec3 p = camera->WorldToScreenPoint(building->transform().position());
            if (p.z > 0 && std::isfinite(p.x) && std::isfinite(p.y))
                entry["screen"] = {std::lround(p.x), std::lround(screenHeight - p.y)};
        }
        buildings.push_back(std::move(entry));
    }
    nlohmann::json soldiers = nlohmann::json::object();
    // The map supplies only the team numbers; the figure comes from CountOfTeam, and teams with
    // none are omitted. Team numbers become text because JSON object keys are strings.
    for (const auto& [team, list] : ItemHuman::groupHuman) {
        (void)list;
        if (const int n = ItemHuman::CountOfTeam(team); n > 0) soldiers[std::to_string(team)] = n;
    }
    nlohmann::json bar = nlohmann::json::array();
    // Without a live strength bar the array stays empty.
    if (const ItemProgress* progress = ItemProgress::Live()) {
        for (std::size_t i = 0; i < progress->m_rank.size(); ++i) {
            // The two lists may differ in length, so the index is checked against the second one
            // too; a rank without an image reports fill 0.
            const engine::Image* image = i < progress->m_Buildings.size() ? progress->m_Buildings[i].get() : nullptr;
            bar.push_back({{"team", progress->m_rank[i]}, {"fill", image ? image->fillAmount() : 0.0f}});
        }
    }
    nlohmann::json state{{"level", data.CityInxde},
                         {"levelId", data.LevelID},
                         {"loaded", data.IsLoadingFishing},
                         {"gameOver", data.IsGameOver},
                         {"result", ResultName(data.m_LevelResult)},
                         {"buildings", buildings},
                         {"soldiers", soldiers},
                         {"bar", bar}};
    return state.dump();
}
