// The `look` automation section and the `dressup` command.
#include "game/frontend/CosmeticsAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationServer.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemHuman.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/frontend/ChangeModel.h"
#include "game/frontend/GuideControl.h"
#include "game/frontend/PanelBGSwitch.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelFinger2.h"
#include "game/frontend/PanelReload.h"
#include "game/input/CameraView.h"
#include "game/resources/tables/HeadInfo.h"

namespace {

// Testers' commands and a state report are served here from the live game objects. The two
// commands act through the same panels, events and tutorial control as the game and answer with a
// small JSON text, or with a failure that explains the accepted arguments. The state report only
// reads: it gathers the stored choices, the owned items and whatever is on show, and gives null
// for things that are absent at the moment. Install makes all of this reachable under fixed names
// and Uninstall takes the same names away.
nlohmann::json NameOf(const engine::Component* c) {
    return c ? nlohmann::json(c->gameObject().name()) : nlohmann::json(nullptr);
}

engine::Expected<std::string> DressUp(const std::vector<std::string>& args) {
    // Exactly two forms pass: no argument, or the single word "map". Everything else is refused
    // before anything in the scene changes.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "map"))
        return engine::Fail("dressup takes nothing (the dress-up panel) or \"map\" (the map panel)");
    const bool map = args.size() == 1;
    // What the main menu's buttons do: the panel, the dress-up view, the logo off.
    if (map) {
        // The panel is made before the view and the logo are touched, so a failed creation returns
        // with the menu looking as it did.
        if (PanelBGSwitch* panel = PanelBGSwitch::Create()) panel->SetInit();
        else return engine::Fail("the map panel cannot be made");
    } else if (PanelReload* panel = PanelReload::Create()) {
        panel->SetInit();
    } else {
        return engine::Fail("the dress-up panel cannot be made");
    }
    // Both panels share these last two steps, which is why they stand after the branches.
    DispathMethod::dispathNullParamEvent(CameraView::EventReloadView);
    HideObjectManager::DispathEvent(HideEvent::Logo, false);
    // The reply names the template opened; the inner pair starts with a string, so the json
    // library builds an object from it, not an array.
    return nlohmann::json{{"panel", map ? PanelBGSwitch::kTemplate : PanelReload::kTemplate}}.dump();
}

engine::Expected<std::string> Guide(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "end") return engine::Fail("guide takes \"end\": guide end");
    // This must be read before EndAll, which would otherwise hide the answer: "ended" tells
    // whether a tutorial was running. With none running the command still succeeds and reports
    // false.
    const bool running = static_cast<bool>(GuideControl::live);
    GuideControl::EndAll();
    return nlohmann::json{{"ended", running}}.dump();
}

}  // namespace

void CosmeticsAutomation::Install() {
    engine::AutomationServer::RegisterStateProvider("look", &CosmeticsAutomation::State);
    engine::AutomationServer::RegisterCommand("dressup", &DressUp);
    engine::AutomationServer::RegisterCommand("guide", &Guide);
}

// These names must match those in Install; a command added there needs its counterpart here, or it
// stays registered.
void CosmeticsAutomation::Uninstall() {
    engine::AutomationServer::UnregisterStateProvider("look");
    engine::AutomationServer::UnregisterCommand("dressup");
    engine::AutomationServer::UnregisterCommand("guide");
}

std::string CosmeticsAutomation::State() {
    const Data& data = Data::Instance();
    nlohmann::json owned = nlohmann::json::array();
    // Sheets 1 to 4 are walked in order, and each owned row is listed by its local key, so the
    // array is grouped by sheet.
    for (int sheet = 1; sheet <= 4; ++sheet)
        for (const HeadInfo& row : HeadInfo::GetAllInfo(sheet))
            if (CityFun::IsHeadOwned(row)) owned.push_back(CityFun::HeadLocalKey(row));
    // A null display means that no display area is live; an object with null members means that
    // the area exists but lacks those parts.
    nlohmann::json display = nullptr;
    if (const ChangeModel* model = ChangeModel::live.get()) {
        display = {{"model", NameOf(model->m_Model.get())},
                   {"attack", NameOf(model->m_Attack.get())},
                   {"defence", NameOf(model->m_Defence.get())},
                   {"map", model->m_Map ? nlohmann::json(model->m_Map->name()) : nlohmann::json(nullptr)}};
    }
    // The figures the player's soldiers on the field were built with, each name once.
    nlohmann::json figures = nlohmann::json::array();
    // Searching with find keeps this a pure read, since operator[] would add an empty group 1.
    // Soldiers already destroyed and parts they lack are skipped. Three soldiers with figure A,
    // weapon B and no shield give just A and B, in the order first met.
    if (auto it = ItemHuman::groupHuman.find(1); it != ItemHuman::groupHuman.end())
        for (const auto& ref : it->second)
            if (const ItemHuman* human = ref.get())
                for (const engine::Component* part :
                     {static_cast<const engine::Component*>(human->m_Model.get()),
                      static_cast<const engine::Component*>(human->m_Attack.get()),
                      static_cast<const engine::Component*>(human->m_Defence.get())})
                    if (part && std::find(figures.begin(), figures.end(), part->gameObject().name()) == figures.end())
                        figures.push_back(part->gameObject().name());
    // The guide stays null unless a tutorial is live, so a tester can tell "no tutorial" from any
    // step number.
    nlohmann::json guide = nullptr;
    if (const GuideControl* control = GuideControl::live.get())
        guide = {{"step", control->m_info.m_Id}, {"kind", control->m_info.m_type}};
    // The chosen names come from the stored data and the display names from live objects, so the
    // two can differ, for example while no display area exists. The finger entries are plain flags
    // for whether each one currently exists.
    nlohmann::json state{{"chosen",
                          {{"model", data.MainFBX()},
                           {"attack", data.MainAttack()},
                           {"defence", data.MainDefencs()},
                           {"map", data.MainMap()}}},
                         {"owned", owned},
                         {"display", display},
                         {"playerFigures", figures},
                         {"guide", guide},
                         {"fingers", {{"drag", static_cast<bool>(PanelFinger::go)}, {"swipe", static_cast<bool>(PanelFinger2::go)}}}};
    return state.dump();
}
