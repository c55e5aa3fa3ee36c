// PanelFinger2: the swipe gesture across one of the player's links.
#include "game/frontend/PanelFinger2.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/battle/BuildingInfo.h"
#include "game/battle/Data.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

PanelFinger2* PanelFinger2::Create() {
    Static_Destory();
    return Keep(go, CommonFunction::InstanceTemplate<PanelFinger2>(kTemplate, LayerControl::LayerWindowUI.get()));
}

void PanelFinger2::SetInit(ItemBuilding* start, ItemBuilding* end) {
    _start = start;
    _end = end;
    Place();
    SetInit();
}

std::pair<ItemBuilding*, ItemBuilding*> PanelFinger2::Shown() const {
    // Only a link the player can cut is worth a swipe: one going out of a building of
    // the player's. The player may have laid another than the one the step expects.
    auto playersLink = [](ItemBuilding* from, ItemBuilding* to) {
        return from && to && from->info() && from->info()->m_team() == 1 && from->info()->IsLinkBuilding(to);
    };
    if (playersLink(_start.get(), _end.get())) return {_start.get(), _end.get()};
    for (const auto& ref : GetData().GetBuildingsByTeam(1)) {
        ItemBuilding* from = ref.get();
        if (!from || !from->info()) continue;
        for (const auto& to : from->info()->LinkItem)
            if (playersLink(from, to.get())) return {from, to.get()};
    }
    return {nullptr, nullptr};
}

void PanelFinger2::Place() {
    const auto [from, to] = Shown();
    if (!from || !to || !m_start || !m_end) return;
    const glm::vec3 a = CommonFunction::Pos3DToScreenPosition(&from->transform());
    const glm::vec3 b = CommonFunction::Pos3DToScreenPosition(&to->transform());
    // An end behind the camera lies a million units off: no middle worth showing.
    if (std::abs(a.x) >= 1000000.0f || std::abs(b.x) >= 1000000.0f) return;
    const glm::vec2 ab(b.x - a.x, b.y - a.y);
    if (glm::dot(ab, ab) <= 0.0f) return;
    // Across the link, left to right (bottom to top for a level link).
    glm::vec2 across = glm::normalize(glm::vec2(-ab.y, ab.x));
    if (across.x < 0.0f || (across.x == 0.0f && across.y < 0.0f)) across = -across;
    // A little past the middle away from the lower end on screen: a building's tower
    // rises over the link's start, so the link shows clearest there.
    const glm::vec2 low = a.y <= b.y ? glm::vec2(a) : glm::vec2(b);
    const glm::vec2 high = a.y <= b.y ? glm::vec2(b) : glm::vec2(a);
    const glm::vec2 middle = low + (high - low) * kAlong;
    // Placed as the drag finger's rings are: anchored at the lower left of the full-screen
    // overlay, so a point on the 1080-wide screen is their anchored position.
    for (auto [ring, side] : {std::pair{m_start.get(), -1.0f}, std::pair{m_end.get(), 1.0f}}) {
        ring->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        ring->SetAnchoredPosition(middle + across * (side * kReach));
    }
}
