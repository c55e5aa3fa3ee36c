// ItemBuildingCubeMouse: the touch area of a building. A touch-down plays the touch sound
// and raises "ItemBuildingEventOnClick"; on a player's building it also starts a preview
// link from the building to the finger. Every frame of the drag (LinkCast) the preview
// follows the finger on the ground, snaps to the nearest other building within 1.5 of the
// finger's point 0.6 below the ground and turns to the blocked material while its straight
// path crosses an obstacle or another building or the source has no free link slot; on
// release it lays the link when it may (a target, a clear path, a free link slot, not
// linked yet), with the sound that says what happened (the abandon sound for a refusal).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/input/TouchHandler.h"
#include "engine/render/Material.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/framework/MyBehaviour.h"
#include "game/input/ItemPitchBuild.h"

class ItemBuildingCubeMouse : public MyBehaviour, public engine::ITouchHandler {
  public:
    // The snap is measured from the finger's point on the plane 0.6 below the ground.
    static constexpr float kFingerPlane = -0.6f;
    // A building nearer than this to the finger's point takes the link's end.
    static constexpr float kSnapDistance = 1.5f;
    // The preview is drawn on the city's ground, where buildings stand and links lie
    // (docs/content.md: the ground is y = 0): a free end sits under the finger there.
    static constexpr float kGroundPlane = 0.0f;

    engine::Ref<ItemBuilding> m_ItemBuilding;  // the building it belongs to
    // The preview's arrows (a laid link's white chevrons would vanish on the pale preview).
    std::shared_ptr<engine::Material> m_PreviewArrow;
    engine::Ref<ItemPitchLink> link;     // the preview link while dragging
    engine::Ref<ItemPitchBuild> Point0;  // drag point at the source
    engine::Ref<ItemPitchBuild> Point1;  // drag point under the finger or on the target

    void OnTouchDown() override;
    // One frame of the drag; the scheduler calls it every frame while the drag lasts.
    void LinkCast();
    // Destroys the preview link and both drag points.
    void DestroyPitch();

    // What the last LinkCast found: the snapped target (or none), whether the preview was
    // blocked (its path crosses an obstacle or another building, or the source is full)
    // and whether the source had no free link slot.
    ItemBuilding* target() const { return m_target.get(); }
    bool blocked() const { return m_blocked; }
    bool full() const { return m_full; }
    bool isDragging() const { return static_cast<bool>(link); }
    // The touch area whose drag is under way, or none (one finger: at most one).
    static ItemBuildingCubeMouse* Dragging() { return s_dragging.get(); }

  protected:
    void OnCreated() override;
    void Destroy() override;

  private:
    void StopCast();

    engine::Ref<ItemBuilding> m_target;
    bool m_blocked = false;
    bool m_full = false;
    // The two preview materials (ConfigMaterial.m_Link), looked up once per drag.
    std::shared_ptr<engine::Material> m_clear, m_blockedMaterial;
    static inline engine::Ref<ItemBuildingCubeMouse> s_dragging;
};
