// ItemPitchLink: a link from a source building to a target. It sends a soldier along
// itself at the source's rhythm (ConfigTime.m_BattleDur by the source's link count,
// halved for the player under double power) while its team is below the soldier cap,
// and shows a full body, or a half one while the two buildings link each other both ways.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MyBehaviour.h"

class ItemBuilding;
class ItemArrowStrip;

class ItemPitchLink : public MyBehaviour {
  public:
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;      // the full-length body
    engine::Ref<engine::MeshRenderer> m_MeshRendererHalf;  // the half-length body
    engine::Ref<ItemArrowStrip> m_ImageOverrall;           // the full-length arrow strip
    engine::Ref<ItemArrowStrip> m_ImageHalf;               // the half-length arrow strip
    engine::Ref<ItemBuilding> m_Start;
    engine::Ref<ItemBuilding> m_End;

    // A new instance of "ItemPitchLink" under the Link layer, or nullptr.
    static ItemPitchLink* Create();

    void SetInit(ItemBuilding* start, ItemBuilding* end);
    void UpdateColor();
    // Seconds until the next soldier, read each time one is scheduled.
    float m_BattleDur() const;
    void CreateHuman();
    bool IsCanCreate() const;
    void SetHalf();
    void SetOverall();
    void ArrowLength(float dis);
    // Whether the half body shows (a two-way link between teams).
    bool isHalf() const { return m_half; }

  private:
    bool m_half = false;
};
