// Field tables of the input layer's scene components; docs/content.md lists them.
#include "game/input/GameInputComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemObstacles.h"
#include "game/input/CameraView.h"
#include "game/input/EffectLine.h"
#include "game/input/GravitySystem.h"
#include "game/input/ItemBuildingCubeMouse.h"
#include "game/input/ItemObstaclesCubeMouse.h"
#include "game/input/ItemPitchBuild.h"
#include "game/input/MyDrag.h"
#include "game/input/OnCityUpDown.h"
#include "game/input/OnCityUpDownOther.h"
#include "game/input/OnPointerUpDown.h"
#include "game/input/PlaneOnClick.h"

// Ties the string names used by scene templates to C++ component types and their members, one
// chained call per component on a single shared registry. A `.Field` pairs a name with a member
// pointer, so renaming a member leaves the template name alone, while changing the string changes
// what templates must say. Members that hold running state, such as a drag's preview link or a
// trail's cut count, are left out of the tables. The last statement is no registration: it points
// a battle hook at the trail's static destroy function, so the battle can end a trail without
// including this layer.
void GameInputComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    // --- link drawing and cutting -------------------------------------------------------
    registry.Register<ItemBuildingCubeMouse>("ItemBuildingCubeMouse")
        .Field("m_ItemBuilding", &ItemBuildingCubeMouse::m_ItemBuilding)
        .Field("m_PreviewArrow", &ItemBuildingCubeMouse::m_PreviewArrow);
    // The current mark of a drag point is left out because ShowMarker sets it while dragging; only
    // the disc and its two sizes are template data.
    registry.Register<ItemPitchBuild>("ItemPitchBuild")
        .Field("m_Marker", &ItemPitchBuild::m_Marker)
        .Field("m_FingerSize", &ItemPitchBuild::m_FingerSize)
        .Field("m_BuildingSize", &ItemPitchBuild::m_BuildingSize);
    // The rim is drawn under the core, so it shows only where it is wider: with 0.44 against 0.28,
    // 0.08 stays visible on each side.
    registry.Register<EffectLine>("EffectLine")
        .Field("m_Core", &EffectLine::m_Core)
        .Field("m_Edge", &EffectLine::m_Edge)
        .Field("m_Width", &EffectLine::m_Width)
        .Field("m_EdgeWidth", &EffectLine::m_EdgeWidth)
        .Field("m_Life", &EffectLine::m_Life)
        .Field("m_Height", &EffectLine::m_Height)
        .Field("m_Segments", &EffectLine::m_Segments);
    registry.Register<ItemObstaclesCubeMouse>("ItemObstaclesCubeMouse")
        .Field("m_ItemObstacles", &ItemObstaclesCubeMouse::m_ItemObstacles);
    // The ground's touch area has no data members, so its type name is all there is to register.
    registry.Register<PlaneOnClick>("PlaneOnClick");

    // --- the camera -------------------------------------------------------------------
    registry.Register<CameraView>("CameraView")
        .Field("m_mainPos", &CameraView::m_mainPos)
        .Field("m_mainRot", &CameraView::m_mainRot)
        .Field("m_mainView", &CameraView::m_mainView)
        .Field("m_GamePos", &CameraView::m_GamePos)
        .Field("m_GameRot", &CameraView::m_GameRot)
        .Field("m_GameView", &CameraView::m_GameView)
        .Field("m_GamePos2", &CameraView::m_GamePos2)
        .Field("m_GameRot2", &CameraView::m_GameRot2)
        .Field("m_GameView2", &CameraView::m_GameView2)
        .Field("m_ReloadPos", &CameraView::m_ReloadPos)
        .Field("m_ReloadRot", &CameraView::m_ReloadRot)
        .Field("m_ReloadView", &CameraView::m_ReloadView)
        .Field("m_MapGamePos", &CameraView::m_MapGamePos)
        .Field("m_MapGameRot", &CameraView::m_MapGameRot)
        .Field("m_MapGameView", &CameraView::m_MapGameView)
        .Field("m_MapGamePos2", &CameraView::m_MapGamePos2)
        .Field("m_MapGameRot2", &CameraView::m_MapGameRot2)
        .Field("m_MapGameView2", &CameraView::m_MapGameView2);

    // --- pointer helpers --------------------------------------------------------------
    registry.Register<MyDrag>("MyDrag")
        .Field("canvas", &MyDrag::canvas)
        .Field("imgReduceScale", &MyDrag::imgReduceScale)
        .Field("imgNormalScale", &MyDrag::imgNormalScale);
    // The two event lists are filled by the screen in code, so no field is named here.
    registry.Register<OnPointerUpDown>("OnPointerUpDown");
    registry.Register<OnCityUpDown>("OnCityUpDown").Field("m_value", &OnCityUpDown::m_value);
    // This type derives from OnPointerUpDown, not from OnCityUpDown, so its `m_value` is a
    // separate member and needs its own entry.
    registry.Register<OnCityUpDownOther>("OnCityUpDownOther")
        .Field("obj", &OnCityUpDownOther::obj)
        .Field("m_value", &OnCityUpDownOther::m_value);
    // The labels follow the enumerator values: Free 0, LimitY 1, LimitX 2, LimitXY 3. The list
    // carries no numbers, so a label is tied to its value by position alone, and LimitY comes
    // before LimitX.
    registry.Register<GravitySystem>("GravitySystem")
        .Field("m_gravityPoint", &GravitySystem::m_gravityPoint)
        .Enum("type", &GravitySystem::type, {"Free", "LimitY", "LimitX", "LimitXY"})
        .Field("m_g", &GravitySystem::m_g)
        .Field("isSetSpeed", &GravitySystem::isSetSpeed);

    // What the battle asks of the input layer: the cutting trail goes with the level state.
    BattleHooks::DestroyEffectLine = &EffectLine::Static_Destory;
}
