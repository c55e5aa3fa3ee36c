// City loading: LoadingCity in the order its steps must keep, the creation of buildings
// and obstacles, and floors by score.
#include "game/battle/CityFun.h"

#include <algorithm>

#include "game/framework/MyDebug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemObstacles.h"
#include "game/battle/ItemProgress.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/LevelPathInfo.h"
#include "game/battle/BattleEvents.h"

namespace {

// The description's resource id from a level-path row: the file name without ".asset".
std::string DescriptionId(const std::string& path) {
    const std::string suffix = ".asset";
    if (path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path.substr(0, path.size() - suffix.size());
    return path;
}

}  // namespace

std::shared_ptr<CityInfo> CityFun::LoadCityInfo(int i) {
    const LevelPathInfo* row = LevelPathInfo::GetInfoById(i);
    if (!row) {
        MyDebug::LogError("level " + std::to_string(i) +
                           ": the level-path table has no row for it");
        return nullptr;
    }
    return CityInfo::Load(DescriptionId(row->m_Path));
}

bool CityFun::IsDrawnLevel(int i) { return i > 146 && !LevelPathInfo::GetInfoById(i); }

bool CityFun::LoadLevel(int i) {
    // A drawn level's description is drawn at load time; no row is needed.
    return LoadingCity(IsDrawnLevel(i) ? nullptr : LoadCityInfo(i), i);
}

bool CityFun::LoadingCity(std::shared_ptr<CityInfo> cityInfo, int i) {
    Data& data = Data::Instance();
    // 1-2. The level number; past the table a random description from 50 to 144 is played.
    data.LevelID = i;
    if (IsDrawnLevel(i)) {
        data.LevelID = engine::Random::Range(50, 145);
        cityInfo = LoadCityInfo(data.LevelID);
    }
    return LoadDescription(std::move(cityInfo), i);
}

bool CityFun::LoadingCityAsGiven(std::shared_ptr<CityInfo> cityInfo, int i) {
    Data::Instance().LevelID = i;
    return LoadDescription(std::move(cityInfo), i);
}

bool CityFun::LoadDescription(std::shared_ptr<CityInfo> cityInfo, int i) {
    Data& data = Data::Instance();
    // 3. Without a playable description nothing else changes.
    if (!cityInfo) return false;
    if (const auto checked = cityInfo->Check(); !checked) {
        MyDebug::LogError(checked.error() + "; the level is not loaded");
        return false;
    }
    // 4-8. The previous city goes: state, soldiers, leftovers of the restart group.
    data.CityInxde = i;
    data.m_cityInfo = cityInfo;
    data.IsGameOver = false;
    data.m_LevelResult = LevelResult::None;
    data.ClearData();
    ItemHuman::ClearRegistries();
    DestoryManager::DispathEvent(DestoryEvent::重启销毁);
    data.IsLoadingFishing = false;
    data.LevelTime = engine::Time::time();
    data.m_BuildingsLost = 0;
    // 9. Every building and obstacle becomes available for reuse.
    ItemBuilding::PoolRecycle(0);
    ItemObstacles::PoolRecycle(0);
    // 10.
    DispathMethod::dispathEvent(BattleEvents::PanelLevelBtnEventCity, cityInfo);
    // 11. Robots first, so the buildings know which teams they play.
    for (const auto& robot : cityInfo->m_Robots) {
        BattleHooks::Call(BattleHooks::CreateRobot, robot);
        data.m_RobotID.push_back(robot->team);
    }
    // 12. Buildings from copies of the records, the start score stored directly.
    for (const auto& record : cityInfo->m_Buildings) {
        auto clone = BuildingInfo::Clone(*record);
        // A description made in code (the editor's) has not passed the reader's bounds.
        if (const std::string bounded = clone->BoundScores(); !bounded.empty())
            MyDebug::LogError("level \"" + cityInfo->m_Name + "\", building " + std::to_string(clone->id) + ": " +
                               bounded);
        clone->Score = clone->startScore;
        CreateItemBuilding(clone);
    }
    // 13. Obstacles from the records themselves, numbered from 1.
    int counter = 1;
    for (const auto& record : cityInfo->m_Obstacles) CreateItemObstacles(record, counter++);
    // 14-15. Loaded: the bar judges the city at once (it may end here).
    data.IsLoadingFishing = true;
    ItemProgress::Ensure();
    DispathMethod::dispathEvent(ItemProgress::EventUIUpdate);
    DispathMethod::dispathEvent(BattleEvents::PanelGameEventUpdata);
    // 16-17.
    BattleHooks::Call(BattleHooks::EntryLevel, data.CityInxde);
    data.levelTimePoint = engine::Time::unscaledTime();
    // 18. The tutorial of the player's current level, unless it was done (or the city is
    // one won before, played again from the map: the tutorial is another city's).
    const int level = data.NewLevel();
    if (const GuideSummaryInfo* row = data.isMapReplay ? nullptr : GuideSummaryInfo::GetDic(1).Find(level))
        if (LocalData::GetBool(std::string(LocalKey::IsGuideLevel) + std::to_string(level), true))
            BattleHooks::Call(BattleHooks::StartGuide, row->m_excel);
    // 19.
    if (level > 6) BattleHooks::Call(BattleHooks::ShowBanner);
    return true;
}

ItemBuilding* CityFun::CreateItemBuilding(const std::shared_ptr<BuildingInfo>& info) {
    if (!info) return nullptr;
    ItemBuilding* building = ItemBuilding::Create();
    if (!building) {
        MyDebug::LogError("building " + std::to_string(info->id) +
                           ": the template \"ItemBuilding\" is missing");
        return nullptr;
    }
    Data& data = Data::Instance();
    building->transform().SetLocalPosition(info->m_Pos);
    ItemBuildDes* des = building->CreateBuildDes();
    building->SetInit(info);
    info->Init();
    if (des) des->SetInit(building);
    building->gameObject().SetName("建筑物" + std::to_string(info->id));
    data.m_itemBuildings.emplace_back(building);
    data.UpdateTeamitemBuildings();
    building->SetEntryTree(data.CityInxde);
    if (std::find(data.m_RobotID.begin(), data.m_RobotID.end(), info->team) == data.m_RobotID.end())
        building->EnableMainTree();
    return building;
}

void CityFun::CreateItemObstacles(const std::shared_ptr<ObstaclesInfo>& info, int index) {
    if (!info) return;
    ItemObstacles* obstacle = ItemObstacles::Create();
    if (!obstacle) {
        MyDebug::LogError("obstacle " + std::to_string(index) +
                           ": the template \"ItemObstacles\" is missing");
        return;
    }
    obstacle->gameObject().SetName("障碍物" + std::to_string(index));
    engine::Transform& t = obstacle->transform();
    t.SetPosition(info->obstacles_pos);
    t.SetEulerAngles(info->obstacles_rot);
    t.SetLocalScale(info->obstacles_scale);
    obstacle->SetInit(info);
    Data::Instance().m_itemObstacles.emplace_back(obstacle);
}

int CityFun::ScoreChangeHeight(int score) {
    const ConfigBuilding* config = ConfigBuilding::i();
    if (!config) return 1;
    for (std::size_t k = 0; k < config->Score.size(); ++k)
        if (config->Score[k] >= score) return static_cast<int>(k) + 1;
    return 1;
}
