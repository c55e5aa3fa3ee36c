// PanelUnlock: the announcement of a row just owned (a gift, a purchase or a video): the
// row's tile, shown as owned so a tap chooses it, on a card with a close button.
#pragma once

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"
#include "game/resources/tables/HeadInfo.h"

class PanelUnlock : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelUnlock";

    engine::Ref<engine::Transform> m_Icon;  // parent of the shown row

    // The panel from its template on the window layer, or none (logged).
    static PanelUnlock* Create();
    // Stores the row as owned, then shows it: its lock overlay is hidden from the start.
    void SetInit(const HeadInfo& info);
    void Btn_Close();
};
