// PanelLost: the results of a lost city: the sound, the report, perhaps an interstitial;
// replay goes to the menu, whose start plays the same level again.
#pragma once

#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"

class PanelLost : public MyBehaviour {
  public:
    // The template "PanelLost" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelLost* Create();
    void SetInit();
    void Btn_RePlayer();
    void Btn_Close();

  private:
    static void IgnoreResult(ADResult) {}
    void Close();
    bool m_closing = false;
};
