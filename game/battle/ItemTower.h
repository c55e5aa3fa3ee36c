// ItemTower: the tower model on a building: three towers (normal, defence, attack) of
// which the building's type shows one, each with floors shown up to the score's floor
// count, a top part placed on the floors, and roof and part materials by team.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MyBehaviour.h"

class BuildingInfo;

class ItemTower : public MyBehaviour {
  public:
    using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    engine::Ref<engine::MeshRenderer> m_NormalTop, m_AttackTop, m_DefenseTop;  // roofs
    Renderers m_NormalTower, m_AttackTower, m_DefenseTower;                    // coloured parts
    Objects m_Tower;  // towers by building type: 0 normal, 1 defence, 2 attack
    Objects m_NormalTowerObj, m_AttackTowerObj, m_DefenseTowerObj;  // floors, bottom first
    engine::Ref<engine::Transform> m_NormalTowerTra, m_AttackTowerTra, m_DefenseTowerTra;  // tops

    // A new instance of "ItemTower" under `parent` (reset local placement), or nullptr.
    static ItemTower* Create(engine::Transform* parent);

    void SetInit(const BuildingInfo& info);
    void UpdateColor(int team);
    void SetHeight(int score);
    void SetFloor();
    void UI_Update(const BuildingInfo& info);
};
