// The finger's state section.
#include "game/input/TouchAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationServer.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/ItemBuilding.h"
#include "game/input/EffectLine.h"
#include "game/input/ItemBuildingCubeMouse.h"
#include "game/input/ItemPitchBuild.h"

void TouchAutomation::Install() { engine::AutomationServer::RegisterStateProvider("touch", &TouchAutomation::State); }

void TouchAutomation::Uninstall() { engine::AutomationServer::UnregisterStateProvider("touch"); }

std::string TouchAutomation::State() {
    nlohmann::json drag = nullptr;
    if (const ItemBuildingCubeMouse* area = ItemBuildingCubeMouse::Dragging(); area && area->isDragging()) {
        const ItemBuilding* from = area->m_ItemBuilding.get();
        const ItemBuilding* to = area->target();
        drag = {{"from", from && from->info() ? nlohmann::json(from->info()->id) : nlohmann::json(nullptr)},
                {"target", to && to->info() ? nlohmann::json(to->info()->id) : nlohmann::json(nullptr)},
                {"blocked", area->blocked()}};
        if (const ItemPitchBuild* end = area->Point1.get()) {
            const glm::vec3 p = end->transform().position();
            drag["end"] = {p.x, p.y, p.z};
        }
    }
    nlohmann::json trail = nullptr;
    if (const engine::GameObject* go = EffectLine::go.get()) {
        const glm::vec3 p = go->transform().position();
        trail = {{"at", {p.x, p.y, p.z}}};
        if (const auto* line = go->GetComponent<EffectLine>()) trail["cuts"] = line->cuts();
    }
    return nlohmann::json{{"drag", drag}, {"trail", trail}}.dump();
}
