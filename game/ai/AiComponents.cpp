// The opponents' registrations and the battle's hooks.
#include "game/ai/AiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/bt/TaskRegistry.h"
#include "game/ai/ConfigTree.h"
#include "game/ai/FindBuilding.h"
#include "game/ai/FindBuildingMax.h"
#include "game/ai/IsBreak.h"
#include "game/ai/IsLevelTime.h"
#include "game/ai/ItemRobot.h"
#include "game/ai/IfBuildingCanLink.h"
#include "game/ai/IfComputerTeam.h"
#include "game/ai/IfPlayerTeam.h"
#include "game/ai/IfNeutralTeam.h"
#include "game/ai/ManualTestCondition.h"
#include "game/ai/CutChosenLink.h"
#include "game/ai/CutWastedLinks.h"
#include "game/ai/WaitForever.h"
#include "game/ai/IsScoreFull.h"
#include "game/ai/HasWastedLink.h"
#include "game/ai/LeaveSubTree.h"
#include "game/ai/EndDefenseTree.h"
#include "game/ai/LinkToChosen.h"
#include "game/ai/LinkToAttacker.h"
#include "game/ai/EnterSubTree.h"
#include "game/ai/EnterRandomSubTree.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/ItemBuilding.h"

namespace {

// A list at namespace scope keeps its backing array for the whole run, so these names and the
// three lists below stay valid after RegisterTasks returns.
const std::initializer_list<const char*> kColourNames = {
    "不限", "同颜色", "不同颜色", "空颜色", "玩家颜色", "总体score最高的其他颜色", "总体score最低的其他颜色"};
const std::initializer_list<const char*> kPickNames = {"不限",       "距离最近",   "距离最远",  "score_Max",
                                                       "score_最低", "被进攻最多", "没有被进攻"};
// Names for the cut rules in IsBreak::breaks. That task tries its rules in list order and stops at
// the first that yields a building, so their order in a graph is their priority.
const std::initializer_list<const char*> kBreakNames = {
    "同颜色Score_Max", "同颜色Score最高",           "同颜色Score最低",  "同颜色Score_Max且不可穿过",
    "不同颜色被其他颜色进攻最多", "不同颜色Score最高", "不同颜色Score最低"};
// IsLevelTime hands its comparison the current time first and LevelTime + m_Value second: with a
// city loaded at 12 s and m_Value 30, the threshold is 42 s.
const std::initializer_list<const char*> kCompareNames = {"Greater",      "Less",      "Equal",
                                                          "GreaterEqual", "LessEqual", "NotEqual"};

}  // namespace

void AiComponents::RegisterTasks() {
    auto& registry = engine::bt::TaskRegistry::Instance();
    // The strings are the names graphs use, separate from the C++ identifiers: renaming a class or
    // member is harmless to graphs only while its string stays as it is.
    registry.Register<FindBuilding>("FindBuilding")
        .Enum("建筑物颜色条件", &FindBuilding::建筑物颜色条件, kColourNames)
        .EnumList("建筑物条件列表", &FindBuilding::建筑物条件列表, kPickNames);
    registry.Register<FindBuildingMax>("FindBuildingMax");
    registry.Register<IsBreak>("IsBreak").EnumList("breaks", &IsBreak::breaks, kBreakNames);
    registry.Register<IsLevelTime>("IsLevelTime")
        .Enum("Type", &IsLevelTime::Type, kCompareNames)
        .Field("m_Value", &IsLevelTime::m_Value);
    registry.Register<如果建筑物有可连接的线>("如果建筑物有可连接的线");
    // The three team tests split m_team between them: 2 and above here, 1 for the player, 0 for
    // nobody.
    registry.Register<如果是机器人队伍>("如果是机器人队伍");
    registry.Register<如果是玩家队伍>("如果是玩家队伍");
    registry.Register<如果是空白队伍>("如果是空白队伍");
    registry.Register<手动测试条件>("手动测试条件").Field("测试条件", &手动测试条件::测试条件);
    registry.Register<是否Max已满>("是否Max已满");
    registry.Register<是否有打断SB连接>("是否有打断SB连接");
    registry.Register<连接>("连接");
    registry.Register<连接攻击者>("连接攻击者");
    // Takes its target from m_waitBreakBuilding, which IsBreak fills, so a graph has to run
    // IsBreak first. It succeeds even when there is nothing to cut.
    registry.Register<打断>("打断");
    // Shares its IsWasted test with 是否有打断SB连接, so the condition and the cut agree on which links
    // count.
    registry.Register<打断SB连接>("打断SB连接");
    registry.Register<无限等待>("无限等待");
    registry.Register<进入子行为树>("进入子行为树")
        .Field("行为树名称", &进入子行为树::行为树名称)
        .Field("是否暂停当前行为树", &进入子行为树::是否暂停当前行为树);
    // The pause flag is inherited but has to be listed again for this task; 行为树名称 is left out,
    // since the graph comes from randomBehavior.
    registry.Register<进入子行为树_随机>("进入子行为树_随机")
        .Records("randomBehavior", &进入子行为树_随机::randomBehavior,
                 [](auto& r) {
                     r.Field("Description", &RandomBehavior::Description);
                     // Only the graph name is marked required; RandomBehavior's own initialisers
                     // give the label and the weight (10) their starting values.
                     r.Field("BehaviorName", &RandomBehavior::BehaviorName).Required();
                     r.Field("weight", &RandomBehavior::weight);
                 })
        .Field("是否暂停当前行为树", &进入子行为树_随机::是否暂停当前行为树);
    registry.Register<离开子行为树>("离开子行为树");
    registry.Register<结束防御行为树>("结束防御行为树");
}

void AiComponents::Register() {
    engine::ComponentRegistry::Instance().Register<ItemRobot>("ItemRobot").Field("index", &ItemRobot::index);
    RegisterTasks();

    // Battle code calls through these hooks, so it needs no include from the ai folder. A null
    // info, or a Create that returns null, leaves the battle without that robot.
    BattleHooks::CreateRobot = [](const std::shared_ptr<RobotInfo>& info) {
        if (!info) return;
        if (ItemRobot* robot = ItemRobot::Create()) robot->SetInit(*info);
    };
    BattleHooks::SetEntryTree = [](ItemBuilding& building, int levelId) {
        // Without a main tree or a configuration the building's graph is left untouched. The first
        // call here may also be what loads ConfigTree.
        engine::bt::BehaviorTree* main = building.m_MainBehaviorTree.get();
        const ConfigTree* config = ConfigTree::i();
        if (main && config) main->SetGraphByName(config->EntryTreeByLevelId(levelId));
    };
    BattleHooks::EnableMainTree = [](ItemBuilding& building) { building.OnEnableBehaviorTree(); };
    BattleHooks::StopAllTrees = [](ItemBuilding& building) { building.OnShopAllBehaviorTree(); };
}
