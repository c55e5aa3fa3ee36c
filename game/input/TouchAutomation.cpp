// The finger's state section.
#include "game/input/TouchAutomation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationServer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/ItemBuilding.h"
#include "game/input/EffectLine.h"
#include "game/input/ItemBuildingCubeMouse.h"
#include "game/input/ItemPitchBuild.h"

namespace {

// A coordinate word: a finite number within the city's reach.
engine::Expected<float> ParseCoordinate(const std::string& word) {
    // strtof stops at the first character it cannot use and leaves `end` there; comparing `end`
    // with the word's end refuses "12abc", which would otherwise read as 12.
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // The empty word needs its own test, since strtof leaves `end` at its start, which is also its
    // end, and it would pass as 0. strtof also accepts "nan" and "inf"; NaN fails every
    // comparison, so the range test alone would let it through.
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value) ||
        std::fabs(value) > 100000.0f)
        return engine::Fail("a world coordinate is a number from -100000 to 100000, not \"" +
                            word.substr(0, 40) + "\"");
    return value;
}

engine::Expected<std::string> Project(const std::vector<std::string>& args) {
    if (args.size() != 3) return engine::Fail("project takes a world point: project X Y Z");
    glm::vec3 world;
    // The first bad word ends the command with its own message, so no half-filled point is ever
    // projected.
    for (int i = 0; i < 3; ++i) {
        const auto value = ParseCoordinate(args[static_cast<std::size_t>(i)]);
        if (!value) return engine::Fail(value.error());
        world[i] = *value;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::Fail("there is no camera");
    // z is the depth before the camera, tested below; y counts up from the bottom edge, so the
    // reply subtracts it from the screen height: 1500 on a screen 1920 high becomes 420.
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0.0f) return engine::Fail("the point is behind the camera");
    // The protocol's top-left pixels.
    return nlohmann::json{{"x", p.x}, {"y", static_cast<float>(engine::Screen::height()) - p.y}}
        .dump();
}

}  // namespace

// Project has internal linkage, so this registration is the way scripts reach it. Uninstall has to
// name the same two strings.
void TouchAutomation::Install() {
    engine::AutomationServer::RegisterStateProvider("touch", &TouchAutomation::State);
    engine::AutomationServer::RegisterCommand("project", &Project);
}

void TouchAutomation::Uninstall() {
    engine::AutomationServer::UnregisterStateProvider("touch");
    engine::AutomationServer::UnregisterCommand("project");
}

std::string TouchAutomation::State() {
    nlohmann::json drag = nullptr;
    // Both tests are needed: the preview can be destroyed with the city while the area is still
    // noted as dragging, until its next LinkCast clears that.
    if (const ItemBuildingCubeMouse* area = ItemBuildingCubeMouse::Dragging();
        area && area->isDragging()) {
        const ItemBuilding* from = area->m_ItemBuilding.get();
        const ItemBuilding* to = area->target();
        drag = {
            {"from",
             from && from->info() ? nlohmann::json(from->info()->id) : nlohmann::json(nullptr)},
            {"target", to && to->info() ? nlohmann::json(to->info()->id) : nlohmann::json(nullptr)},
            {"blocked", area->blocked()},
            {"full", area->full()}};
        // While snapped this is the target building's position, otherwise the finger's point on
        // the ground.
        if (const ItemPitchBuild* end = area->Point1.get()) {
            const glm::vec3 p = end->transform().position();
            drag["end"] = {p.x, p.y, p.z};
        }
    }
    // Stays JSON null when there is no trail, so a script can tell that from a trail with 0 cuts.
    nlohmann::json trail = nullptr;
    if (const engine::GameObject* go = EffectLine::go.get()) {
        const glm::vec3 p = go->transform().position();
        trail = {{"at", {p.x, p.y, p.z}}};
        if (const auto* line = go->GetComponent<EffectLine>()) trail["cuts"] = line->cuts();
    }
    return nlohmann::json{{"drag", drag}, {"trail", trail}}.dump();
}
