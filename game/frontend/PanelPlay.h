// PanelPlay: the four pages of how to play, opened from the settings; the next button
// turns the pages, reads "关闭" on the last and closes the panel after it.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"

class PanelPlay : public MyBehaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> m_Des;  // the four pages
    engine::Ref<engine::Text> m_BtnDes;                  // the next button's label
    int index = 0;

    // The template "PanelPlay" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelPlay* Create();
    void SetInit();
    void Btn_Next();
};
