// The drag points of the preview link.
#include "game/input/ItemPitchBuild.h"

#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

// Makes drag points and sizes their disc to suit the mark.
ItemPitchBuild* ItemPitchBuild::Create() {
    return CommonFunction::InstanceTemplate<ItemPitchBuild>("ItemPitchBuild",
                                                            LayerControl::Link.get());
}

void ItemPitchBuild::ShowMarker(Marker marker) {
    // LinkCast calls this every frame, so an unchanged mark costs nothing.
    if (marker == m_marker) return;
    m_marker = marker;
    engine::MeshRenderer* disc = m_Marker.get();
    if (!disc) return;
    disc->SetVisible(marker != Marker::Hidden);
    const float across = marker == Marker::Building ? m_BuildingSize : m_FingerSize;
    // Only x and z follow the mark; y keeps the disc's thickness.
    const glm::vec3 s = disc->transform().localScale();
    disc->transform().SetLocalScale({across, s.y, across});
}
