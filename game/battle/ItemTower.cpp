// The tower model: which tower shows, its floors and top, and its team materials.
#include "game/battle/ItemTower.h"

#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/TeamMaterial.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/util/CommonFunction.h"

namespace {

// Applies a building's type, team and score to its tower model. SetInit picks the tower by type,
// then colours it, sets its height and spaces the floors; UI_Update later repeats only the colour
// and height steps. Both paint and size all three towers, whichever one is showing.
void Paint(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material) {
    // Without a renderer or a material the call does nothing, so the part keeps the look it had.
    if (renderer && material) renderer->SetMaterial(material);
}

void Paint(const ItemTower::Renderers& renderers,
           const std::shared_ptr<engine::Material>& material) {
    for (const auto& r : renderers) Paint(r.get(), material);
}

float FloorHeight() {
    const ConfigBuilding* config = ConfigBuilding::i();
    // The 0.3 fallback keeps floors apart when there is no configuration. Floors and tops both
    // take their pitch from here, so they line up.
    return config ? config->floor : 0.3f;
}

void PlaceTop(engine::Transform* top, float y) {
    if (top) top->SetLocalPosition({0.0f, y, 0.0f});
}

void PlaceFloors(const ItemTower::Objects& floors, float floor) {
    // An empty entry still counts in i, so the floors above it keep their height: at a pitch of
    // 0.3, floor 2 sits at 0.6.
    for (std::size_t i = 0; i < floors.size(); ++i)
        if (engine::GameObject* f = floors[i].get())
            f->transform().SetLocalPosition({0.0f, floor * static_cast<float>(i), 0.0f});
}

}  // namespace

ItemTower* ItemTower::Create(engine::Transform* parent) {
    return CommonFunction::InstanceTemplate<ItemTower>("ItemTower", parent);
}

void ItemTower::SetInit(const BuildingInfo& info) {
    CommonFunction::ShowItem(m_Tower, info.type);
    UpdateColor(info.m_team());
    SetHeight(info.Score);
    SetFloor();
}

void ItemTower::UpdateColor(int team) {
    Paint(m_NormalTop.get(), TeamMaterial::Get(&ConfigMaterial::m_NormalTop, team));
    Paint(m_AttackTop.get(), TeamMaterial::Get(&ConfigMaterial::m_AttackTop, team));
    Paint(m_DefenseTop.get(), TeamMaterial::Get(&ConfigMaterial::m_DefenseTop, team));
    Paint(m_NormalTower, TeamMaterial::Get(&ConfigMaterial::m_NormalTower, team));
    Paint(m_AttackTower, TeamMaterial::Get(&ConfigMaterial::m_AttackTower, team));
    Paint(m_DefenseTower, TeamMaterial::Get(&ConfigMaterial::m_DefenseTower, team));
}

void ItemTower::SetHeight(int score) {
    const int h = CityFun::ScoreChangeHeight(score);
    for (const Objects* floors : {&m_NormalTowerObj, &m_AttackTowerObj, &m_DefenseTowerObj})
        CommonFunction::SetObjcetProgressIndex(*floors, h);
    // Three floors at a pitch of 0.3 put the top at 0.9, one pitch above the third floor's 0.6.
    const float y = FloorHeight() * static_cast<float>(h);
    PlaceTop(m_NormalTowerTra.get(), y);
    PlaceTop(m_AttackTowerTra.get(), y);
    PlaceTop(m_DefenseTowerTra.get(), y);
}

void ItemTower::SetFloor() {
    const float floor = FloorHeight();
    PlaceFloors(m_NormalTowerObj, floor);
    PlaceFloors(m_AttackTowerObj, floor);
    PlaceFloors(m_DefenseTowerObj, floor);
}

void ItemTower::UI_Update(const BuildingInfo& info) {
    UpdateColor(info.m_team());
    SetHeight(info.Score);
}
