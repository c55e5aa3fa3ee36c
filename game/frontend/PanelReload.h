// PanelReload: the dress-up panel: three tabs (soldier models, weapons, shields) over one
// scroll list each, filled with a tile per row of Head sheets 1, 2 and 3. The display model
// stands above it in the dress-up camera view; closing returns to the main view.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class PanelReload : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelReload";
    static constexpr int kColumns = 4;

    std::vector<engine::Ref<engine::Transform>> m_Contents;     // lists of sheets 1, 2, 3
    std::vector<engine::Ref<engine::GameObject>> m_ScrollView;  // one shown at a time
    std::vector<engine::Ref<engine::GameObject>> m_TabOn;       // each tab's lit face

    static PanelReload* Create();
    void SetInit();
    void Btn_Head();
    void Btn_Attack();
    void Btn_Defense();
    void Btn_Close();

    // The common close of the dress-up and map panels: back to the main view with the
    // logo shown again.
    static void ReturnToMain(MyBehaviour& panel);

  private:
    void Show(int index);
};
