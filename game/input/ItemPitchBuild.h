// ItemPitchBuild: a drag point of the preview link: the source's end, and the finger's end
// (on the snapped target when there is one). Made from the template "ItemPitchBuild"
// under the Link layer; its marker shows as a halo round a building, or as a small dot
// under the finger, so the player sees where the link would go.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MyBehaviour.h"

class ItemPitchBuild : public MyBehaviour {
  public:
    enum class Marker { Hidden, Finger, Building };

    engine::Ref<engine::MeshRenderer> m_Marker;  // a flat disc, scaled by the kind of mark
    float m_FingerSize = 0.7f;                   // across, under the finger
    float m_BuildingSize = 2.1f;                 // across, round a building's platform

    // A new instance of "ItemPitchBuild" under the Link layer, or none (logged) when the
    // template is missing.
    static ItemPitchBuild* Create();

    void ShowMarker(Marker marker);
    Marker marker() const { return m_marker; }

  private:
    Marker m_marker = Marker::Hidden;
};
