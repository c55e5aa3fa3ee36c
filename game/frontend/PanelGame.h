// PanelGame: the in-game panel: the level label, the strength bar, the speed button with
// its four faces, the way back to the menu, and the pause (its button, or Escape during a
// level: the game clock stops and the previous rate comes back on resume). One card is up
// at a time: no pause while a tutorial hint is shown (the hint has stopped the clock
// already), and the way back to the menu during a level first asks, over a stopped clock,
// whether to end the battle. Behind a results panel its buttons and banner are off. The
// template registers it for the destroy group EntryMain,
// so CityFun::GoMain removes it.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"
#include "game/battle/BattleEvents.h"

class ItemProgress;

class PanelGame : public MyBehaviour {
  public:
    static constexpr const char* EventUpdata = BattleEvents::PanelGameEventUpdata;

    engine::Ref<engine::Text> m_levelDes;
    engine::Ref<ItemProgress> m_itemProgress;
    std::vector<engine::Ref<engine::GameObject>> m_SpeedBtn;  // faces 0..3, one shown
    engine::Ref<engine::GameObject> m_PauseCover;             // shown while paused
    engine::Ref<engine::GameObject> m_HomeConfirm;            // asks before the battle ends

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
    // The answers of the question the way back to the menu asks during a level.
    void Btn_ConfirmHome();
    void Btn_CancelHome();

    // The face the speed button shows for the level's flags (the table of the panel).
    static int SpeedFace(bool isSpeedUp, bool interstitialReady, bool isWatchSpeedUp);
    // The game is paused by the panel.
    static bool IsPaused() { return s_paused; }
    // The rate that resume gives back.
    static float RateBeforePause() { return s_rateBefore; }
    // The live panel asks whether to end the battle.
    static bool IsAskingHome() { return s_live && s_live->m_asking; }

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
    void ShowHomeConfirm(bool shown);
    void Leave();
    bool m_leaving = false;
    bool m_asking = false;        // the question is up
    bool m_askingPaused = false;  // the question stopped the clock (no pause before it)
    static inline engine::Ref<PanelGame> s_live;
    static inline bool s_paused = false;
    static inline float s_rateBefore = 1.0f;
};
