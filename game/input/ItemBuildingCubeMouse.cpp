// The building's touch area: the preview link and the laying of a link by the finger.
#include "game/input/ItemBuildingCubeMouse.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/MyDebug.h"
#include "game/input/ItemPitchBuild.h"
#include "game/util/CommonFunction.h"

void ItemBuildingCubeMouse::OnCreated() {
    if (!m_ItemBuilding) m_ItemBuilding = gameObject().GetComponentInParent<ItemBuilding>();
}

void ItemBuildingCubeMouse::Destroy() { DestroyPitch(); }

void ItemBuildingCubeMouse::OnTouchDown() {
    ItemBuilding* building = m_ItemBuilding.get();
    if (!building || !building->info()) return;
    BattleHooks::Call(BattleHooks::PlayAudioDic, "点击建筑");
    DispathMethod::dispathEvent(ItemBuilding::EventOnClick, building->m_Info);
    // Only the player's buildings start links; the team is not asked again later.
    if (building->info()->m_team() != 1) return;

    DestroyPitch();  // a drag whose release was never seen ends here
    link = ItemPitchLink::Create();
    Point0 = ItemPitchBuild::Create();
    Point1 = ItemPitchBuild::Create();
    if (!link || !Point0 || !Point1) {
        MyDebug::LogWarning("ItemBuildingCubeMouse: the preview link cannot be made");
        DestroyPitch();
        return;
    }
    if (m_PreviewArrow)
        for (ItemArrowStrip* strip : {link->m_ImageOverrall.get(), link->m_ImageHalf.get()})
            if (strip)
                for (auto* arrow :
                     strip->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
                    arrow->SetMaterial(m_PreviewArrow);
    Point0->transform().SetPosition(transform().position());
    Point0->ShowMarker(ItemPitchBuild::Marker::Building);
    m_clear = TeamMaterial::Get(&ConfigMaterial::m_Link, 0);
    m_blockedMaterial = TeamMaterial::Get(&ConfigMaterial::m_Link, 1);
    s_dragging = this;
    // From this frame on: the scheduler walks its per-frame entries after the touches of
    // the frame, so the preview is placed before this frame is drawn.
    DelayFunction::Static_RunFunctionLoopUpdate2(
        DelayFunction::VoidDelegate(this, &ItemBuildingCubeMouse::LinkCast), &gameObject(), -1);
}

void ItemBuildingCubeMouse::StopCast() {
    DelayFunction::Static_RemoveRunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(this, &ItemBuildingCubeMouse::LinkCast));
}

void ItemBuildingCubeMouse::LinkCast() {
    ItemPitchLink* preview = link.get();
    ItemPitchBuild* p0 = Point0.get();
    ItemPitchBuild* p1 = Point1.get();
    ItemBuilding* building = m_ItemBuilding.get();
    if (!preview || !p0 || !p1 || !building || !building->info()) {
        // The preview went with the city (the restart-destroy at a level's end): nothing
        // is dragged any more, so the per-frame entry ends too.
        StopCast();
        DestroyPitch();
        return;
    }
    // One decision a frame, shown as it is taken: the snap (from the point below the
    // ground) puts the preview's end on the target, and the release lays exactly what the
    // last frame showed. Unsnapped, the end is drawn where the finger meets the ground, so
    // it stays under the finger instead of sinking below the city.
    const glm::vec3 finger = CommonFunction::GetPlaneInteractivePoint(kFingerPlane);
    ItemBuilding* nearest = CityFun::FindNearestBuildingInfo(building, finger);
    const float d = CityFun::FindNearestBuildingInfoDis(building, finger);
    if (nearest && d < kSnapDistance) {
        m_target = nearest;
        p1->transform().SetPosition(nearest->position());
        p1->ShowMarker(ItemPitchBuild::Marker::Building);
    } else {
        m_target = nullptr;
        p1->transform().SetPosition(CommonFunction::GetPlaneInteractivePoint(kGroundPlane));
        p1->ShowMarker(ItemPitchBuild::Marker::Finger);
    }
    ItemBuilding* target = m_target.get();
    const glm::vec3 a = p0->transform().position();
    const glm::vec3 b = p1->transform().position();
    // A source without a free link slot can lay nothing wherever the finger goes: the
    // preview says so as a blocked path does, and the release is refused aloud.
    m_full = !building->info()->IsCanLink();
    m_blocked = m_full || CityFun::IsCrossingLine(*p0, *p1, building, target);
    if (engine::MeshRenderer* body = preview->m_MeshRenderer.get())
        if (const auto& material = m_blocked ? m_blockedMaterial : m_clear)
            body->SetMaterial(material);
    const float length = glm::distance(a, b);
    engine::Transform& t = preview->transform();
    t.SetPosition((a + b) * 0.5f);
    t.SetEulerAngles({0.0f, CommonFunction::PostionToAngle(a, b), 0.0f});
    t.SetLocalScale({0.5f, 0.1f, length});
    preview->ArrowLength(length);

    if (!engine::Input::GetMouseButtonUp(0)) return;
    StopCast();
    BuildingInfo& info = *building->info();
    if (!target || m_blocked) {
        BattleHooks::Call(BattleHooks::PlayAudioDic, "点击建筑_后放弃连接");
    } else if (!info.IsLinkBuilding(target)) {
        BattleHooks::Call(BattleHooks::PlayAudioDic, "点击建筑_建立连接");
        DestoryManager::DispathEvent(DestoryEvent::GuideFinger);
        CityFun::LinkBuilding(building, target);
    }
    // Otherwise (linked already) the link the player asked for is there: nothing is laid
    // and nothing heard.
    DestroyPitch();
}

void ItemBuildingCubeMouse::DestroyPitch() {
    if (ItemPitchLink* preview = link.get()) CommonFunction::Destroy(&preview->gameObject());
    if (ItemPitchBuild* p = Point0.get()) CommonFunction::Destroy(&p->gameObject());
    if (ItemPitchBuild* p = Point1.get()) CommonFunction::Destroy(&p->gameObject());
    link = nullptr;
    Point0 = nullptr;
    Point1 = nullptr;
    m_target = nullptr;
    m_blocked = false;
    m_full = false;
    if (s_dragging.get() == this) s_dragging = nullptr;
}
