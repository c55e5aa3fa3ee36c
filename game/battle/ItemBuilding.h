// ItemBuilding: the scene component of a building: its body (team material), its extra
// model by type, its tower and its screen label, the score growth loop and the two bus
// registrations. Buildings are pooled: a city recycles them and the next city sets them
// up again with SetInit. The rules of score, team and links live in its BuildingInfo.
// Touches reach it through its touch area (ItemBuildingCubeMouse, of the input layer).
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BuildingInfo.h"
#include "game/framework/MyBehaviourLoop.h"

class ItemTower;
class ItemBuildDes;

class ItemBuilding : public MyBehaviourLoop<ItemBuilding> {
  public:
    static constexpr const char* EventOnClick = "ItemBuildingEventOnClick";
    static constexpr const char* EventUIUpdate = "EventUIUpdateItemBuilding";
    static constexpr const char* EventTeam = "EventTeamItemBuilding";

    // --- template fields ------------------------------------------------------------------
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;     // the body
    std::vector<engine::Ref<engine::GameObject>> m_type;  // [0] defence model, [1] attack model

    // --- run time -------------------------------------------------------------------------
    std::shared_ptr<BuildingInfo> m_Info;
    engine::Ref<ItemBuildDes> m_itemBuildDes;
    bool isWaitOneTime = true;  // a newly made building skips its first growth tick
    engine::Ref<ItemTower> m_Tower;
    int EventUIUpdateID = 0;

    // A building from the pool, or a new instance of "ItemBuilding", under the Buildings
    // layer, with its tower; nullptr when the template is missing.
    static ItemBuilding* Create();

    // Stores the record (and itself as its owner), shows the body and the type model,
    // sets up the tower, starts growth and renews the bus registrations.
    void SetInit(const std::shared_ptr<BuildingInfo>& info);
    // The label, created once per component.
    ItemBuildDes* CreateBuildDes();
    void LoopAddScore();
    void RemoveAddScore();
    void FunAddScore();
    void NewRegistEvent();
    void RemoveEvent() override;
    void OnEventUIUpdate(const std::any& obj);
    void OnEventTeam(const std::any& obj);

    // Behaviour-tree operations, forwarded to the opponents' hooks.
    void EnableMainTree();
    void StopAllTrees();
    void OnEnableDefenseTree(ItemBuilding* attacker);
    void SetEntryTree(int levelId);

    BuildingInfo* info() const { return m_Info.get(); }
    glm::vec3 position() const { return transform().position(); }

  protected:
    void OnCreated() override;
    // Removes itself from the live list; the pool never destroys a building otherwise.
    void OnDestroy() override;

  private:
    // Team material of the body.
    void UpdateBodyMaterial();
};
