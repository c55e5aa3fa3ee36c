// PanelBGSwitch: the map panel: a tile per row of Head sheet 4; a chosen map replaces the
// ground under the city at once.
#pragma once

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PanelBGSwitch : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelBGSwitch";
    static constexpr int kColumns = 3;

    engine::Ref<engine::Transform> m_Content;  // parent of the map list

    static PanelBGSwitch* Create();
    void SetInit();
    void Btn_Close();
};
