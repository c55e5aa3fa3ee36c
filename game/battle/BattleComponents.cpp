// Field tables of the battle's scene components; docs/content.md lists them.
#include "game/battle/BattleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemObstacles.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/ItemProgress.h"
#include "game/battle/ItemTower.h"

// Each chain ties a component's template name to its C++ type, and each field name to a member
// pointer. The strings are the contract with the templates: a C++ member can be renamed freely as
// long as its string stays, while a changed string no longer matches templates that use the old
// one. The member pointers also let the compiler catch a field that was removed from its class.
void BattleComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    registry.Register<ItemBuilding>("ItemBuilding")
        .Field("m_MeshRenderer", &ItemBuilding::m_MeshRenderer)
        .Field("m_type", &ItemBuilding::m_type)
        .Field("m_MainBehaviorTree", &ItemBuilding::m_MainBehaviorTree)
        .Field("m_DefenseTree", &ItemBuilding::m_DefenseTree);

    // Apart from m_Tower the fields come in four groups of three, normal, attack and defence, so a
    // further tower kind would need an entry in each group.
    registry.Register<ItemTower>("ItemTower")
        .Field("m_NormalTop", &ItemTower::m_NormalTop)
        .Field("m_AttackTop", &ItemTower::m_AttackTop)
        .Field("m_DefenseTop", &ItemTower::m_DefenseTop)
        .Field("m_NormalTower", &ItemTower::m_NormalTower)
        .Field("m_AttackTower", &ItemTower::m_AttackTower)
        .Field("m_DefenseTower", &ItemTower::m_DefenseTower)
        .Field("m_Tower", &ItemTower::m_Tower)
        .Field("m_NormalTowerObj", &ItemTower::m_NormalTowerObj)
        .Field("m_AttackTowerObj", &ItemTower::m_AttackTowerObj)
        .Field("m_DefenseTowerObj", &ItemTower::m_DefenseTowerObj)
        .Field("m_NormalTowerTra", &ItemTower::m_NormalTowerTra)
        .Field("m_AttackTowerTra", &ItemTower::m_AttackTowerTra)
        .Field("m_DefenseTowerTra", &ItemTower::m_DefenseTowerTra);

    // Names must be unique within one component only: m_MeshRenderer, for instance, is used by
    // several components in this function.
    registry.Register<ItemBuildDes>("ItemBuildDes")
        .Field("m_Count", &ItemBuildDes::m_Count)
        .Field("m_Link", &ItemBuildDes::m_Link)
        .Field("m_LinkColor", &ItemBuildDes::m_LinkColor)
        .Field("m_Flag", &ItemBuildDes::m_Flag)
        .Field("m_DoubleFlag", &ItemBuildDes::m_DoubleFlag)
        .Field("m_Hide", &ItemBuildDes::m_Hide)
        .Field("m_LinkPic", &ItemBuildDes::m_LinkPic)
        .Field("m_LinkPicId", &ItemBuildDes::m_LinkPicId);

    registry.Register<ItemObstacles>("ItemObstacles")
        .Field("m_meshRenderer", &ItemObstacles::m_meshRenderer)
        .Field("m_meshFilter", &ItemObstacles::m_meshFilter)
        .Field("m_Footprint", &ItemObstacles::m_Footprint);

    registry.Register<ItemArrowStrip>("ItemArrowStrip")
        .Field("m_PixelsPerUnit", &ItemArrowStrip::m_PixelsPerUnit);

    // The fields form two pairs, a renderer and an image for the full form and the same for the
    // half form.
    registry.Register<ItemPitchLink>("ItemPitchLink")
        .Field("m_MeshRenderer", &ItemPitchLink::m_MeshRenderer)
        .Field("m_MeshRendererHalf", &ItemPitchLink::m_MeshRendererHalf)
        .Field("m_ImageOverrall", &ItemPitchLink::m_ImageOverrall)
        .Field("m_ImageHalf", &ItemPitchLink::m_ImageHalf);

    registry.Register<ItemHuman>("ItemHuman").Field("m_MeshRenderer", &ItemHuman::m_MeshRenderer);

    // The figure lists its animator and its parts; the two components after it list just a rigid
    // body.
    registry.Register<FbxXiaoBing>("FbxXiaoBing")
        .Field("m_animator", &FbxXiaoBing::m_animator)
        .Field("m_Left", &FbxXiaoBing::m_Left)
        .Field("m_Right", &FbxXiaoBing::m_Right)
        .Field("m_rigidbody", &FbxXiaoBing::m_rigidbody)
        .Field("m_Rot", &FbxXiaoBing::m_Rot);
    registry.Register<FbxAttack>("FbxAttack").Field("m_rigidbody", &FbxAttack::m_rigidbody);
    registry.Register<FbxDefence>("FbxDefence").Field("m_rigidbody", &FbxDefence::m_rigidbody);

    // The two lists are read side by side by BattleAutomation::State: entry i of m_rank gives the
    // team and entry i of m_Buildings the image whose fill is reported. A template must therefore
    // keep both in the same order.
    registry.Register<ItemProgress>("ItemProgress")
        .Field("m_Buildings", &ItemProgress::m_Buildings)
        .Field("m_rank", &ItemProgress::m_rank);
}
