// ItemBuilding: the scene component of a building: its body (team material), its extra
// model by type, its tower and its screen label, the score growth loop and the two bus
// registrations. Buildings are pooled: a city recycles them and the next city sets them
// up again with SetInit. The rules of score, team and links live in its BuildingInfo.
// Touches reach it through its touch area (ItemBuildingCubeMouse, of the input layer).
// Its opponents' trees (a main tree and a defence tree from its template, the sub-trees
// they enter at run time) and its decision memory live here too; the tasks that drive
// them are the opponents' layer's (game/ai), which installs the battle's tree hooks.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/bt/BehaviorTree.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/SubTreeFlag.h"
#include "game/framework/MyBehaviourLoop.h"

class ItemTower;
class ItemBuildDes;

class ItemBuilding : public MyBehaviourLoop<ItemBuilding> {
  public:
    static constexpr const char* EventOnClick = "ItemBuildingEventOnClick";
    // The display event is its record's (BuildingInfo::EventUIUpdateName: the name and the id).
    static constexpr const char* EventUIUpdate = BuildingInfo::EventUIUpdate;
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

    // --- behaviour trees (template fields, then run time) ------------------------------
    engine::Ref<engine::bt::BehaviorTree> m_MainBehaviorTree;
    engine::Ref<engine::bt::BehaviorTree> m_DefenseTree;
    std::vector<std::shared_ptr<SubTreeFlag>> SubTreeFlags;  // one per entered sub-tree name
    // Parent trees paused while the named sub-tree runs.
    std::map<std::string, engine::Ref<engine::bt::BehaviorTree>> SubTreePauseFlags;
    // Sub-trees made so far, by name, for reuse.
    std::map<std::string, engine::Ref<engine::bt::BehaviorTree>> m_dicTree;
    bool isDefense = false;  // the defence tree was started and has not ended
    // Decision memory: kept until a later success of the task that writes it.
    engine::Ref<ItemBuilding> m_AttackBuilding;     // whose soldier started the defence
    engine::Ref<ItemBuilding> m_waitLinkBuilding;   // the link target FindBuilding chose
    engine::Ref<ItemBuilding> m_waitBreakBuilding;  // the link IsBreak chose to cut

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

    // Behaviour-tree calls of the battle's rules (city load, team changes, the hand-over,
    // the end of a level), forwarded to the opponents' hooks.
    void EnableMainTree();
    void StopAllTrees();
    void SetEntryTree(int levelId);

    // --- the trees themselves ----------------------------------------------------------
    // Stops every tree: flags cleared, pauses forgotten, main and defence trees switched
    // off and disabled (so a paused one stops too), the defence over, sub-trees destroyed.
    void OnShopAllBehaviorTree();
    // Every tree stopped, then the main tree switched on and started from its first task.
    void OnEnableBehaviorTree();
    // A soldier sent from `Attack` (which may be gone) hit this building: the defence tree
    // starts from its first task, unless a defence runs already or a robot plays the team.
    void OnEnableDefenseTree(ItemBuilding* Attack);
    void OnClearFlags();
    // The flag of that sub-tree name, made (not running) on first use.
    SubTreeFlag& GetSubTreeFlags(const std::string& id);
    // Runs the graph of that name in a tree of that name on the building's own object: the
    // existing one restarted, or a new one. An unknown graph does nothing.
    void AddBehaviorTreeEntry(const std::string& behaviorName);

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
