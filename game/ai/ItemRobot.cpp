// The scripted robot: its steps and the hand-over of its team.
#include "game/ai/ItemRobot.h"

#include <algorithm>

#include "game/framework/MyDebug.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

namespace {

// The first building of the city with that id, or none.
ItemBuilding* BuildingById(int id) {
    for (const auto& ref : Data::Instance().m_itemBuildings)
        if (ItemBuilding* b = ref.get(); b && b->info() && b->info()->id == id) return b;
    return nullptr;
}

}  // namespace

ItemRobot* ItemRobot::Create() {
    ItemRobot* robot = CommonFunction::InstanceTemplate<ItemRobot>("ItemRobot", LayerControl::Human.get());
    if (!robot) MyDebug::LogError("robot: the template \"ItemRobot\" is missing; its team has no script");
    return robot;
}

void ItemRobot::SetInit(const RobotInfo& info) {
    m_Info = info;
    if (!m_Info.botActions.empty()) {
        ScheduleAction(m_Info.botActions.front().waitTime);
    } else if (m_Info.allowTakeover) {
        DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &ItemRobot::TakeOver),
                                                    &gameObject(), kFinalWait);
    }
}

void ItemRobot::ActionRobot() {
    const auto& actions = m_Info.botActions;
    if (index >= static_cast<int>(actions.size())) {
        if (m_Info.allowTakeover) TakeOver();
        return;
    }
    const BotActionsInfo& action = actions[static_cast<std::size_t>(index)];
    ItemBuilding* from = BuildingById(action.fromBuildingID);
    ItemBuilding* to = BuildingById(action.toBuildingID);
    // The script does not ask who owns the two buildings now: it is carried out whatever
    // their teams became.
    if (from && to && from != to) {
        BuildingInfo* info = from->info();
        if (action.actionType == 0) {
            if (!info->IsLinkBuilding(to)) CityFun::LinkBuilding(from, to);
        } else if (info->IsLinkBuilding(to)) {
            info->RemoveLinkItem(to);
        }
    }
    ++index;
    ScheduleAction(index < static_cast<int>(actions.size()) ? actions[static_cast<std::size_t>(index)].waitTime
                                                           : kFinalWait);
}

void ItemRobot::ScheduleAction(float seconds) {
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &ItemRobot::ActionRobot),
                                                &gameObject(), seconds);
}

void ItemRobot::TakeOver() {
    // One entry goes: a second robot of the same team keeps it scripted for the team
    // setter and the defence, though the event already starts the team's main trees.
    auto& robots = Data::Instance().m_RobotID;
    if (auto it = std::find(robots.begin(), robots.end(), m_Info.team); it != robots.end()) robots.erase(it);
    DispathMethod::dispathEvent(ItemBuilding::EventTeam, m_Info.team);
}
