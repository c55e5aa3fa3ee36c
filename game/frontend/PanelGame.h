// PanelGame: the in-game panel: the level label, the strength bar, the speed button with
// its four faces, the way back to the menu, and the pause (its button, or Escape during a
// level: the game clock stops and the previous rate comes back on resume). The template
// registers it for the destroy group EntryMain, so CityFun::GoMain removes it.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"

class ItemProgress;

class PanelGame : public MyBehaviour {
  public:
    static constexpr const char* EventUpdata = "PanelGameEventUpdata";

    engine::Ref<engine::Text> m_levelDes;
    engine::Ref<ItemProgress> m_itemProgress;
    std::vector<engine::Ref<engine::GameObject>> m_SpeedBtn;  // faces 0..3, one shown
    engine::Ref<engine::GameObject> m_PauseCover;             // shown while paused

    // The template "PanelGame" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelGame* Create();
    // The live panel (the one made last), or nullptr.
    static PanelGame* Live() { return s_live.get(); }
    void SetInit();
    void OnEventUpdata(const std::any& obj);
    void UI_SpeedBtn();
    void Btn_SpeedUp();
    void Btn_EntryMain();
    void Btn_Pause();
    void Btn_Resume();

    // The face the speed button shows for the level's flags (the table of the panel).
    static int SpeedFace(bool isSpeedUp, bool interstitialReady, bool isWatchSpeedUp);
    // The game is paused by the panel.
    static bool IsPaused() { return s_paused; }
    // The rate that resume gives back.
    static float RateBeforePause() { return s_rateBefore; }

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;
    void Destroy() override;
    void Update() override;

  private:
    void OnSpeedVideo(ADResult result);
    void OnMenuInterstitial(ADResult result);
    void ShowPauseCover(bool shown);
    bool m_leaving = false;
    static inline engine::Ref<PanelGame> s_live;
    static inline bool s_paused = false;
    static inline float s_rateBefore = 1.0f;
};
