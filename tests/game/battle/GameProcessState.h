// GameProcessState: every process-wide record, table, registry, pool and singleton of the
// game up to the battle, reset to its state before first use (the battle's tests link the
// battle and what is below it; ShippedGameFixture resets the layers above as well). Battle and content
// fixtures call it around each test, so no test sees another's city, records or callbacks.
#pragma once

#include "engine/render/Screen.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemObstacles.h"
#include "game/framework/DispathMethod.h"
#include "game/util/KindPool.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/framework/UIManager.h"
#include "game/util/PositionFollowControl.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderFonts.h"
#include "game/resources/RenderMaterials.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace gametest {

// The configuration records and tables the battle reads: read again at next access.
inline void ResetRecords() {
    ConfigBuilding::ResetForTests();
    ConfigColor::ResetForTests();
    ConfigMaterial::ResetForTests();
    ConfigOther::ResetForTests();
    ConfigSpeed::ResetForTests();
    ConfigTime::ResetForTests();
    LevelPathInfo::ResetForTests();
    GuideSummaryInfo::ResetForTests();
    Guide01Info::ResetForTests();
    HeadInfo::ResetForTests();
}

// Everything, records included; the player data is wiped.
inline void ResetGameProcessState() {
    ConfigManager::Dispose();
    LoadManager::Dispose();
    UIManager::Dispose();
    RenderMaterials::ResetForTests();
    RenderFonts::ResetForTests();
    ResetRecords();
    DispathMethod::ResetForTests();
    BattleHooks::Reset();
    BattleAutomation::ClearSounds();
    PositionFollowControl::m_control = nullptr;
    Data::Dispose();
    LocalData::DeleteAll();
    ItemBuilding::ResetPool();
    ItemObstacles::ResetPool();
    ItemHuman::ClearRegistries();
    KindPool<FbxXiaoBing>::Clear();
    KindPool<FbxAttack>::Clear();
    KindPool<FbxDefence>::Clear();
    LayerControl::ResetLayers();
    GameRegistry::RemoveAssetResolvers();
    engine::Screen::Reset();
}

}  // namespace gametest
