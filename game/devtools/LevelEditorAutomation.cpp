// The `editor` command and state section.
#include "game/devtools/LevelEditorAutomation.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/GameObject.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemObstacles.h"
#include "game/devtools/DevAssistantGUI.h"
#include "game/devtools/ShowFPS.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/devtools/ReferenceBotPlayer.h"
#include "game/framework/DispathMethod.h"

using nlohmann::json;

namespace {

// Both bounds are allowed values. from_chars reports an empty word, a leading "+" and a number too
// large for int through `ec`; the test on `end` refuses a word with something left over, so "12"
// passes and "12x" does not.
engine::Expected<int> WholeNumber(const std::string& word, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return engine::Fail("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                            ", not " + word);
    return value;
}

// Reads the word as WholeNumber does, to its last character, but takes fractions and exponents
// too: "1e3" is 1000 and passes. The range test is written as a negated "inside" because
// from_chars also reads "nan", which compares false with both bounds; testing for "below or above"
// would let it through.
engine::Expected<float> Coordinate(const std::string& word) {
    float value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !(value >= -1000.0f && value <= 1000.0f))
        return engine::Fail("expected a ground coordinate from -1000 to 1000, not " + word);
    return value;
}

// Gives the texts the panel's widgets hold at this moment, not the values of the selected
// building. A widget the panel lacks is left out of the object, so a reader must allow for missing
// keys.
json FieldsOf(const PanelLevelBtn& panel) {
    json fields = json::object();
    const std::pair<const char*, const PanelLevelBtn::Field*> list[] = {
        {"team", &panel.team},
        {"type", &panel.type},
        {"id", &panel.id},
        {"startScore", &panel.startScore},
        {"maxScore", &panel.maxScore},
        {"m_PosX", &panel.m_PosX},
        {"m_PosY", &panel.m_PosY},
        {"m_PosZ", &panel.m_PosZ},
        {"obstacles_posX", &panel.obstacles_posX},
        {"obstacles_posZ", &panel.obstacles_posZ},
        {"obstacles_rotY", &panel.obstacles_rotY},
        {"obstacles_scaleX", &panel.obstacles_scaleX}};
    for (const auto& [name, field] : list)
        if (field->get()) fields[name] = (*field)->text();
    if (panel.isMystery) fields["isMystery"] = panel.isMystery->isOn();
    if (panel.isFlying) fields["isFlying"] = panel.isFlying->isOn();
    return fields;
}

// The part shared by the state section and the command answers, so both use the same keys. The two
// counts appear only with a level loaded.
json Summary(const PanelLevelBtn& panel) {
    json out = {{"level", panel.levelId()},
                {"file", panel.LevelFilePath()},
                {"playing", panel.isPlaying()},
                {"undo", panel.history().undoCount()},
                {"redo", panel.history().redoCount()},
                {"status", panel.status()}};
    if (panel.m_cityInfo) {
        out["buildings"] = panel.m_cityInfo->m_Buildings.size();
        out["obstacles"] = panel.m_cityInfo->m_Obstacles.size();
    }
    return out;
}

// Without a panel the section is just {"open": false}. With one it is the summary plus the
// selection, the field texts and the groups. A selected building is reported ahead of a selected
// obstacle when the panel holds both.
json State() {
    PanelLevelBtn* panel = PanelLevelBtn::Current();
    if (!panel) return json{{"open", false}};
    json out = Summary(*panel);
    out["open"] = true;
    // Stays JSON null when nothing is selected, so the key is there either way.
    json selection = nullptr;
    if (panel->m_BuildingInfo) {
        const glm::vec3 p = panel->m_BuildingInfo->m_Pos;
        selection = {{"kind", "building"}, {"id", panel->m_BuildingInfo->id}, {"position", {p.x, p.y, p.z}}};
    } else if (panel->m_ObstaclesInfo && panel->m_cityInfo) {
        const auto& list = panel->m_cityInfo->m_Obstacles;
        // The index counts from 1, as `editor select obstacle N` does, so the number shown can be
        // typed back. The match is by pointer, not by content, which tells two obstacles at the
        // same place apart; 0 means the selected obstacle is not in the loaded city's list.
        int index = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == panel->m_ObstaclesInfo) index = static_cast<int>(i) + 1;
        const glm::vec3 p = panel->m_ObstaclesInfo->obstacles_pos;
        selection = {{"kind", "obstacle"}, {"index", index}, {"position", {p.x, p.y, p.z}}};
    }
    out["selection"] = selection;
    out["fields"] = FieldsOf(*panel);
    json groups = json::array();
    // A missing group gives false rather than being skipped, so that the positions in the array
    // stay those of m_InfoList.
    for (const auto& group : panel->m_InfoList) groups.push_back(group && group->activeSelf());
    out["groups"] = groups;
    return out;
}

// Texts the editor holds come from files and fields; a byte that is not UTF-8 must not
// turn an answer into one JSON cannot write.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Keys in `extra` replace those of the summary: `save` passes the path that Save returned as
// "file" and so overrides the panel's own LevelFilePath.
engine::Expected<std::string> Answer(const PanelLevelBtn& panel, json extra = json::object()) {
    json out = Summary(panel);
    out.update(extra);
    return Dump(out);
}

// Selects by raising the click event with the object's description; it does not set the panel's
// selection itself. Buildings are named by their id and obstacles by their place in the list,
// since an obstacle is picked here without any id.
engine::Expected<std::string> Select(PanelLevelBtn& panel, const std::vector<std::string>& args) {
    if (args.size() != 3) return engine::Fail("editor select needs building ID or obstacle N");
    if (args[1] == "building") {
        const auto wanted = WholeNumber(args[2], 0, 999);
        if (!wanted) return engine::Fail(wanted.error());
        for (const auto& ref : Data::Instance().m_itemBuildings) {
            ItemBuilding* building = ref.get();
            // An empty reference, an inactive object or a building without a description is passed
            // over. If the wanted id is found on such entries alone, the command fails as if the
            // city had no such building.
            if (!building || !building->gameObject().activeSelf() || !building->info()) continue;
            if (building->info()->id != *wanted) continue;
            // What a touch on the building raises.
            DispathMethod::dispathEvent(ItemBuilding::EventOnClick, building->m_Info);
            return Answer(panel);
        }
        return engine::Fail("the city has no building " + args[2]);
    }
    if (args[1] == "obstacle") {
        if (!panel.m_cityInfo) return engine::Fail("no level is loaded");
        // The count is tested for zero before the number is read, because it is the upper bound:
        // with no obstacles the range would be "from 1 to 0". With three obstacles 1 to 3 are
        // taken, and N becomes list index N - 1 below.
        const int count = static_cast<int>(panel.m_cityInfo->m_Obstacles.size());
        if (count == 0) return engine::Fail("the city has no obstacle");
        const auto index = WholeNumber(args[2], 1, count);
        if (!index) return engine::Fail(index.error());
        DispathMethod::dispathEvent(ItemObstacles::EventOnClick,
                                    panel.m_cityInfo->m_Obstacles[static_cast<std::size_t>(*index - 1)]);
        return Answer(panel);
    }
    return engine::Fail("editor select needs building or obstacle, not " + args[1]);
}

// Works like typing into the panel: the value goes into the widget, then ApplyFields carries the
// fields over to the selected building. The position and obstacle fields that the state section
// shows cannot be set here; `move` changes a position.
engine::Expected<std::string> Set(PanelLevelBtn& panel, const std::vector<std::string>& args) {
    if (args.size() != 3) return engine::Fail("editor set needs FIELD VALUE");
    const std::string& name = args[1];
    if (!PanelLevelBtn::IsText(args[2])) return engine::Fail("editor set: the value is not UTF-8 text; it is refused");
    if (name == "isMystery" || name == "isFlying") {
        auto& toggle = name == "isMystery" ? panel.isMystery : panel.isFlying;
        if (!toggle) return engine::Fail("the panel has no toggle " + name);
        if (args[2] != "true" && args[2] != "false") return engine::Fail(name + " is true or false, not " + args[2]);
        toggle->SetIsOn(args[2] == "true");
    } else {
        const std::pair<const char*, PanelLevelBtn::Field*> fields[] = {{"team", &panel.team},
                                                                         {"type", &panel.type},
                                                                         {"id", &panel.id},
                                                                         {"startScore", &panel.startScore},
                                                                         {"maxScore", &panel.maxScore}};
        // Two different failures are kept apart: a null `field` means the name is not one of the
        // five, while an empty reference behind a known name means this panel has no such widget.
        PanelLevelBtn::Field* field = nullptr;
        for (const auto& [n, f] : fields)
            if (name == n) field = f;
        if (!field) return engine::Fail("editor set knows team, type, id, startScore, maxScore, isMystery, isFlying, not " + name);
        if (!field->get()) return engine::Fail("the panel has no field " + name);
        (*field)->SetText(args[2]);
    }
    if (!panel.m_BuildingInfo) return engine::Fail("no building is selected");
    panel.ApplyFields();
    return Answer(panel);
}

// Each branch checks its words before it touches the panel, then calls the panel operation and
// answers with the summary as it stands afterwards. The order of the first tests matters: `open`
// comes before the panel is looked up because it is what creates one, and the test for a level
// being played comes before the verbs it blocks.
engine::Expected<std::string> Editor(const std::vector<std::string>& args) {
    if (args.empty()) return engine::Fail("editor needs a verb: open, load, select, set, add, delete, move, undo, redo, save, saveas, play, edit, speed");
    const std::string& verb = args[0];
    if (verb == "open") {
        PanelLevelBtn* panel = PanelLevelBtn::Open();
        if (!panel) return engine::Fail("the editor's template PanelLevelBtn is missing");
        return Answer(*panel);
    }
    PanelLevelBtn* panel = PanelLevelBtn::Current();
    if (!panel) return engine::Fail("the editor is not open (editor open, or --editor)");
    // While the edited level is played only the way back and the speed work.
    if (panel->isPlaying() && verb != "edit" && verb != "speed" && verb != "play")
        return engine::Fail("editor " + verb + ": the level is being played (editor edit first)");
    if (verb == "load") {
        if (args.size() != 2) return engine::Fail("editor load needs a level");
        const auto level = WholeNumber(args[1], 1, 100000);
        if (!level) return engine::Fail(level.error());
        if (!panel->LoadLevel(*level)) return engine::Fail("level " + args[1] + " is not in the list or cannot be loaded");
        return Answer(*panel);
    }
    if (verb == "select") return Select(*panel, args);
    if (verb == "set") return Set(*panel, args);
    if (verb == "add" || verb == "delete") {
        if (args.size() != 2 || (args[1] != "building" && args[1] != "obstacle"))
            return engine::Fail("editor " + verb + " needs building or obstacle");
        if (!panel->m_cityInfo) return engine::Fail("no level is loaded");
        const bool building = args[1] == "building";
        // The selection must be of the named kind: with a building selected, `delete obstacle`
        // fails here instead of reaching the button's handler. `add` needs no selection, just a
        // loaded level.
        if (verb == "delete" && !(building ? static_cast<bool>(panel->m_BuildingInfo) : static_cast<bool>(panel->m_ObstaclesInfo)))
            return engine::Fail("no " + args[1] + " is selected");
        if (verb == "add")
            building ? panel->Btn_AddBuilding() : panel->Btn_AddObstacles();
        else
            building ? panel->Btn_DeleteBuilding() : panel->Btn_DeleteObstacles();
        return Answer(*panel);
    }
    if (verb == "move") {
        if (args.size() != 3) return engine::Fail("editor move needs X Z (the ground point)");
        // Both coordinates are read before MoveSelection runs, so a bad Z leaves the object where
        // it was instead of moving it along X alone.
        const auto x = Coordinate(args[1]);
        if (!x) return engine::Fail(x.error());
        const auto z = Coordinate(args[2]);
        if (!z) return engine::Fail(z.error());
        if (!panel->MoveSelection(*x, *z)) return engine::Fail("nothing is selected");
        panel->CommitEdit();
        return Answer(*panel);
    }
    if (verb == "undo" || verb == "redo") {
        // The button returns nothing, so the counts tell whether there was something to do. It is
        // a failure only when the list is empty before and after the press. Undoing the last step
        // goes from 1 to 0 and is a success, which the later count alone would miss.
        const std::size_t before = verb == "undo" ? panel->history().undoCount() : panel->history().redoCount();
        verb == "undo" ? panel->Btn_Undo() : panel->Btn_Redo();
        if (before == 0 && (verb == "undo" ? panel->history().undoCount() : panel->history().redoCount()) == 0)
            return engine::Fail("nothing to " + verb);
        return Answer(*panel);
    }
    if (verb == "save") {
        const auto saved = panel->Save();
        if (!saved) return engine::Fail(saved.error());
        return Answer(*panel, {{"file", *saved}});
    }
    if (verb == "saveas") {
        // Stays 0 when no number is given. A typed number is at least 1, so 0 reaches SaveAs only
        // as "none named".
        int level = 0;
        if (args.size() == 2) {
            const auto wanted = WholeNumber(args[1], 1, 100000);
            if (!wanted) return engine::Fail(wanted.error());
            level = *wanted;
        }
        const auto saved = panel->SaveAs(level);
        if (!saved) return engine::Fail(saved.error());
        return Answer(*panel);
    }
    if (verb == "play") {
        // Btn_Play reports no result, so isPlaying() decides whether the start worked, and the
        // panel's status text serves as the reason when it did not.
        panel->Btn_Play();
        if (!panel->isPlaying()) return engine::Fail(panel->status());
        return Answer(*panel);
    }
    if (verb == "edit") {
        if (!panel->isPlaying()) return engine::Fail("the level is not being played");
        panel->Btn_Edit();
        return Answer(*panel);
    }
    if (verb == "speed") {
        if (args.size() != 2) return engine::Fail("editor speed needs 1, 2 or 4");
        if (args[1] == "1")
            panel->Btn_BtnX1();
        else if (args[1] == "2")
            panel->Btn_BtnX2();
        else if (args[1] == "4")
            panel->Btn_BtnX4();
        else
            return engine::Fail("editor speed needs 1, 2 or 4, not " + args[1]);
        return Answer(*panel);
    }
    return engine::Fail("editor does not know " + verb);
}

// The developer overlay, added by registered name as the launcher adds it.
engine::Expected<std::string> DevToolsCommand(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "add") {
        // The developer aids only: any other component on a bare object is no state a
        // player can reach.
        static constexpr const char* kAids[] = {"DevAssistantGUI", "ShowFPS", "Dev", "DeveloperModel"};
        if (std::find(std::begin(kAids), std::end(kAids), args[1]) == std::end(kAids))
            return engine::Fail("devtools add takes DevAssistantGUI, ShowFPS, Dev or DeveloperModel, not " + args[1]);
        const auto type = engine::ComponentRegistry::Instance().Find(args[1]);
        if (!type || !type->add) return engine::Fail("no component type is registered as " + args[1]);
        // The new object takes the component's name, and the lookups depend on that: `devtools
        // press` and OverlayState find the overlay and the frame counter by the object names
        // "DevAssistantGUI" and "ShowFPS".
        type->add(*engine::GameObject::Create(args[1]));
        return Dump(json{{"added", args[1]}});
    }
    // No overlay object, no component on it and no button with that caption all end in the same
    // failure below.
    if (args.size() == 2 && args[0] == "press") {
        if (engine::GameObject* object = engine::GameObject::Find("DevAssistantGUI"))
            if (auto* gui = object->GetComponent<DevAssistantGUI>(); gui && gui->Press(args[1]))
                return Dump(json{{"pressed", args[1]}});
        return engine::Fail("the overlay shows no button " + args[1]);
    }
    return engine::Fail("devtools needs add NAME or press CAPTION");
}

// A reference player on the level being played: `bot strong|weak|idle [SEED]`, `bot stop`.
engine::Expected<std::string> BotCommand(const std::vector<std::string>& args) {
    // `stop` is taken before the kinds are looked up, since it is not one of them and takes no
    // seed.
    if (args.size() == 1 && args[0] == "stop") {
        ReferenceBotPlayer::Stop();
        return json{{"bot", nullptr}}.dump();
    }
    if (args.empty() || args.size() > 2) return engine::Fail("bot needs strong, weak or idle (and a seed), or stop");
    const auto kind = ReferenceBot::KindByName(args[0]);
    if (!kind) return engine::Fail("bot needs strong, weak or idle, not " + args[0]);
    // Without a seed the bot gets 1, not a random number, so repeated runs start from the same
    // seed. The answer names the seed used in either case.
    int seed = 1;
    if (args.size() == 2) {
        const auto parsed = WholeNumber(args[1], 0, 1000000);
        if (!parsed) return engine::Fail("bot seed: " + parsed.error());
        seed = *parsed;
    }
    ReferenceBotPlayer::Play(*kind, static_cast<std::uint32_t>(seed));
    return json{{"bot", ReferenceBot::Name(*kind)}, {"seed", seed}}.dump();
}

// Each part appears only while its component exists, so with no developer aid and no bot the
// section is an empty object.
json OverlayState() {
    json out = json::object();
    if (engine::GameObject* object = engine::GameObject::Find("DevAssistantGUI"))
        if (auto* gui = object->GetComponent<DevAssistantGUI>()) {
            json captions = json::array();
            for (const auto& [cell, caption] : gui->drawn()) captions.push_back({{"cell", cell}, {"caption", caption}});
            out["buttons"] = captions;
            out["isHide"] = gui->isHide;
        }
    if (engine::GameObject* object = engine::GameObject::Find("ShowFPS"))
        if (auto* fps = object->GetComponent<ShowFPS>()) out["fps"] = fps->m_FPS;
    if (const ReferenceBotPlayer* player = ReferenceBotPlayer::Current(); player && player->bot())
        out["bot"] = {{"kind", ReferenceBot::Name(player->bot()->kind())},
                      {"requests", player->bot()->requests()},
                      {"refused", player->bot()->refused()}};
    return out;
}

}  // namespace

// The state providers are functions, not stored texts, so the section is built from the live panel
// and overlay whenever the server calls them. Both go through Dump, as their texts may hold bytes
// that are not UTF-8.
void LevelEditorAutomation::Install() {
    engine::AutomationServer::RegisterCommand("devtools", &DevToolsCommand);
    engine::AutomationServer::RegisterStateProvider("devtools", [] { return Dump(OverlayState()); });
    engine::AutomationServer::RegisterCommand("editor", &Editor);
    engine::AutomationServer::RegisterCommand("bot", &BotCommand);
    engine::AutomationServer::RegisterStateProvider("editor", [] { return Dump(State()); });
}
