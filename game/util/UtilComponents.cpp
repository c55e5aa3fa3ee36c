// Field tables of the toolbox's scene components; docs/content.md lists them.
#include "game/util/UtilComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/util/AddCurveMove.h"
#include "game/util/AddLocalRotate.h"
#include "game/util/AddLocalScale.h"
#include "game/util/AddMove.h"
#include "game/util/AddTimeProgress.h"
#include "game/util/AniTransition.h"
#include "game/util/AniTransitionClose.h"
#include "game/util/AniTransitionHide.h"
#include "game/util/BackgroundFullScreen.h"
#include "game/util/CanvasFullScreen.h"
#include "game/util/CanvasWidth.h"
#include "game/util/ChangeLayerState.h"
#include "game/util/ChooseOption.h"
#include "game/util/CloudMove.h"
#include "game/util/CurveGroupAlpha.h"
#include "game/util/CurveMove.h"
#include "game/util/CurveMoveRandom.h"
#include "game/util/CurveScale.h"
#include "game/util/CurveTranslation.h"
#include "game/util/Follow3DTarget.h"
#include "game/util/IgnoreTransition.h"
#include "game/util/InverseRotate.h"
#include "game/util/LockAN.h"
#include "game/util/LockPosition.h"
#include "game/util/LockScale.h"
#include "game/util/LookatCamera.h"
#include "game/util/MoveLoop.h"
#include "game/util/MoveTarget.h"
#include "game/util/MoveWard.h"
#include "game/util/ParentMoveUp.h"
#include "game/util/ParticleSystemScaler.h"
#include "game/util/ParticleSystemSetTime.h"
#include "game/util/ParticleSystemSpeed.h"
#include "game/util/PositionEventParent.h"
#include "game/util/PositionEventSon.h"
#include "game/util/PositionFollow.h"
#include "game/util/PositionFollowControl.h"
#include "game/util/PositionFollowLock.h"
#include "game/util/Rotate.h"
#include "game/util/ScrollViewHelper.h"
#include "game/util/UIBackgroundAdjustor.h"
#include "game/util/UISize.h"

namespace {

// Tells the engine's component registry which scene components exist and which of their members a
// template may set. Register walks through the components group by group, pairing a text name with
// a type and each field name with a member pointer; enum members also get a list of value names.
// The names are plain text, separate from the C++ identifiers: renaming a member leaves its key
// alone, while changing the text changes the key. The direction names here serve AddMove, MoveLoop
// and MoveWard.
constexpr std::initializer_list<const char*> kWards{"Up", "Down", "Left", "Right"};
// Same names and order as the enumerators of PositionEvent (0 and 1). A new group needs an entry
// here as well as a case in PositionEventName, or its event is named by its number.
constexpr std::initializer_list<const char*> kPositionEvents{"EventDef", "引导棋盘坐标"};

// The three panel transitions share these fields, so one template keeps their keys identical. T
// must have all three members accessible, or the instantiation does not compile.
template <class T>
void Transition(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("m_CurrValue", &T::m_CurrValue)
        .Field("m_TargetValue", &T::m_TargetValue)
        .Field("m_dur", &T::m_dur);
}

}  // namespace

// Besides filling the registry, this installs the panel close hook on MyBehaviour, so calling it
// has an effect outside the registry too.
void UtilComponents::Register() {
    auto& registry = engine::ComponentRegistry::Instance();

    // --- one-shot tweens ----------------------------------------------------------------
    registry.Register<AddMove>("AddMove")
        .Enum("m_ward", &AddMove::m_ward, kWards)
        .Field("m_distance", &AddMove::m_distance)
        .Field("m_speed", &AddMove::m_speed);
    // The start value's key is spelled "form" here and in the other tweens that have one; a
    // template has to use that spelling.
    registry.Register<AddLocalScale>("AddLocalScale")
        .Field("form", &AddLocalScale::form)
        .Field("to", &AddLocalScale::to);
    registry.Register<AddLocalRotate>("AddLocalRotate")
        .Field("form", &AddLocalRotate::form)
        .Field("to", &AddLocalRotate::to);
    registry.Register<AddCurveMove>("AddCurveMove")
        .Field("form", &AddCurveMove::form)
        .Field("to", &AddCurveMove::to);
    // isIgnoreTime is also a key of CloudMove; the two are separate members set independently.
    registry.Register<AddTimeProgress>("AddTimeProgress")
        .Field("m_duration", &AddTimeProgress::m_duration)
        .Field("isReverse", &AddTimeProgress::isReverse)
        .Field("isIgnoreTime", &AddTimeProgress::isIgnoreTime);

    // --- curve tweens -------------------------------------------------------------------
    registry.Register<CurveMove>("CurveMove")
        .Field("m_duration", &CurveMove::m_duration)
        .Field("form", &CurveMove::form)
        .Field("to", &CurveMove::to);
    registry.Register<CurveMoveRandom>("CurveMoveRandom")
        .Field("m_duration", &CurveMoveRandom::m_duration)
        .Field("form", &CurveMoveRandom::form)
        .Field("to", &CurveMoveRandom::to);
    // This and the next two are registered by name alone, with no member offered to templates
    // here.
    registry.Register<CurveScale>("CurveScale");
    registry.Register<CurveGroupAlpha>("CurveGroupAlpha");
    registry.Register<CurveTranslation>("CurveTranslation");

    // --- continuous movers --------------------------------------------------------------
    registry.Register<CloudMove>("CloudMove")
        .Field("m_start", &CloudMove::m_start)
        .Field("m_end", &CloudMove::m_end)
        .Field("m_cycle", &CloudMove::m_cycle)
        .Field("isIgnoreTime", &CloudMove::isIgnoreTime);
    // The keys m_Ward and m_Speed have capitals, unlike m_ward and m_speed of AddMove and
    // MoveWard, so settings cannot be copied across unchanged.
    registry.Register<MoveLoop>("MoveLoop")
        .Enum("m_Ward", &MoveLoop::m_Ward, kWards)
        .Field("m_LoopDistan", &MoveLoop::m_LoopDistan)
        .Field("m_Speed", &MoveLoop::m_Speed);
    // Takes the same three keys as AddMove.
    registry.Register<MoveWard>("MoveWard")
        .Enum("m_ward", &MoveWard::m_ward, kWards)
        .Field("m_distance", &MoveWard::m_distance)
        .Field("m_speed", &MoveWard::m_speed);
    registry.Register<MoveTarget>("MoveTarget").Field("m_target", &MoveTarget::m_target);
    // The angle is not offered as a field: OnStart overwrites it with the object's own rotation,
    // so a preset value would be lost.
    registry.Register<Rotate>("Rotate");

    // --- followers and locks ------------------------------------------------------------
    registry.Register<LookatCamera>("LookatCamera");
    registry.Register<InverseRotate>("InverseRotate").Field("m_target", &InverseRotate::m_target);
    registry.Register<LockPosition>("LockPosition").Field("m_target", &LockPosition::m_target);
    registry.Register<LockScale>("LockScale").Field("m_target", &LockScale::m_target);
    registry.Register<Follow3DTarget>("Follow3DTarget")
        .Field("m_target", &Follow3DTarget::m_target)
        .Field("m_imageTarget", &Follow3DTarget::m_imageTarget)
        .Field("m_image", &Follow3DTarget::m_image)
        .Field("m_objectLists", &Follow3DTarget::m_objectLists)
        .Field("time", &Follow3DTarget::time);
    // The sons can be listed in the template; the last position is private run-time state.
    registry.Register<PositionFollow>("PositionFollow").Field("m_sons", &PositionFollow::m_sons);
    // The offset member is left out, in keeping with Place, which puts items at the lock's
    // position itself.
    registry.Register<PositionFollowLock>("PositionFollowLock")
        .Field("m_Items", &PositionFollowLock::m_Items);
    // The list is not a template field; it is filled at run time through AddiItem and RemoveItem.
    registry.Register<PositionFollowControl>("PositionFollowControl");
    // Sons can be preset here, and those that answer the event are added to the same list.
    // m_followsons is not offered, so followers come in through joining sons.
    registry.Register<PositionEventParent>("PositionEventParent")
        .Enum("m_Event", &PositionEventParent::m_Event, kPositionEvents)
        .Field("m_sons", &PositionEventParent::m_sons);
    // Parent and follows are left out because OnParent sets them. The m_Event chosen here has to
    // match the parent's for the two to meet.
    registry.Register<PositionEventSon>("PositionEventSon")
        .Enum("m_Event", &PositionEventSon::m_Event, kPositionEvents)
        .Field("isMul", &PositionEventSon::isMul);
    registry.Register<LockAN>("LockAN");

    // --- panel transitions --------------------------------------------------------------
    Transition<AniTransition>(registry, "AniTransition");
    Transition<AniTransitionClose>(registry, "AniTransitionClose");
    Transition<AniTransitionHide>(registry, "AniTransitionHide");
    registry.Register<IgnoreTransition>("IgnoreTransition");
    // MyBehaviour reaches the closing transition through this static pointer, so the base class
    // need not name AniTransitionClose itself. Without the assignment the pointer would keep its
    // earlier value.
    MyBehaviour::PanelCloseTransition = &AniTransitionClose::CloseWithTransition;

    // --- screen adaptation --------------------------------------------------------------
    registry.Register<CanvasFullScreen>("CanvasFullScreen")
        .Field("standard_width", &CanvasFullScreen::standard_width)
        .Field("standard_heidth", &CanvasFullScreen::standard_heidth);
    registry.Register<CanvasWidth>("CanvasWidth");
    registry.Register<UISize>("UISize")
        .Field("m_followRect", &UISize::m_followRect)
        .Field("m_xy", &UISize::m_xy);
    // The device size is not offered, since OnCreated overwrites it. Both name lists follow the
    // declaration order of their enums, from 0 to 1 and from 0 to 5; keep them in step when an
    // enumerator is added.
    registry.Register<UIBackgroundAdjustor>("UIBackgroundAdjustor")
        .Field("standard_width", &UIBackgroundAdjustor::standard_width)
        .Field("standard_height", &UIBackgroundAdjustor::standard_height)
        .Field("needUniformScale", &UIBackgroundAdjustor::needUniformScale)
        .Enum("resourceType", &UIBackgroundAdjustor::resourceType,
              {"AdjustResourceType_Bg", "AdjustResourceType_Item"})
        .Enum("adjustMode", &UIBackgroundAdjustor::adjustMode,
              {"AdjustMode_Scale_Height", "AdjustMode_Scale_Width", "AdjustMode_Scale",
               "AdjustMode_Size_Height", "AdjustMode_Size_Width", "AdjustMode_Size_All"});
    registry.Register<BackgroundFullScreen>("BackgroundFullScreen")
        .Field("standard_width", &BackgroundFullScreen::standard_width);
    // The speed is read in OnCreated, so the template's value has to be in place before that call;
    // changing it later does nothing to the systems.
    registry.Register<ParticleSystemSpeed>("ParticleSystemSpeed")
        .Field("speed", &ParticleSystemSpeed::speed);
    registry.Register<ChooseOption>("ChooseOption")
        .Field("renderQueue", &ChooseOption::renderQueue);
    // The layer is read when the move runs, one fixed step after the first frame, so it can still
    // be changed until then.
    registry.Register<ParentMoveUp>("ParentMoveUp").Field("layer", &ParentMoveUp::layer);
    // The list of systems is not a field, as OnEnable collects it. With m_time left at 1 the
    // effect gets no head start.
    registry.Register<ParticleSystemSetTime>("ParticleSystemSetTime")
        .Field("m_time", &ParticleSystemSetTime::m_time)
        .Field("loading", &ParticleSystemSetTime::loading);
    // Only the easing rate comes from the template; pages and callback are set from code. Until
    // SetPageValue is called there is one page, at position 0.
    registry.Register<ScrollViewHelper>("ScrollViewHelper")
        .Field("smooting", &ScrollViewHelper::smooting);
    // ScaleX multiplies the start size once, at creation: 2 doubles it and 1 leaves it as it was.
    // The two references are left out because OnCreated assigns them.
    registry.Register<ParticleSystemScaler>("ParticleSystemScaler")
        .Field("ScaleX", &ParticleSystemScaler::ScaleX);
    registry.Register<ChangeLayerState>("ChangeLayerState")
        .Field("m_follow", &ChangeLayerState::m_follow);
}
