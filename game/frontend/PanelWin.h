// PanelWin: the results of a won city: stores the win (the level's tutorial done, the
// level counter raised and the reward, in one write, the moment the panel opens), shows
// the reward, reports the result, reveals its decorations one group after another and
// then shows the stored gold arriving through a coin shower; once more for a rewarded
// video, stored when the video has been watched.
// Every fifth city gives a model. Next city goes to the menu, replay loads the city again.
// The stars are earned by rules the panel spells out under them (LevelStars); only the
// earned ones are revealed, over empty ones. A city replayed from the map of cities pays
// the smaller replay reward.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frontend/LevelStars.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/online/ADResult.h"

// A group of decorations switched on together.
struct Show {
    std::vector<engine::Ref<engine::GameObject>> m_Items;
};

class PanelWin : public MyBehaviour {
  public:
    engine::Ref<engine::Text> m_gold;
    engine::Ref<engine::Text> m_level;
    std::vector<Show> m_Show;
    // How the template gives the groups: one object per group, whose children are the
    // group's decorations (m_Show is built from them when the panel is created).
    std::vector<engine::Ref<engine::GameObject>> m_ShowGroups;
    engine::Ref<engine::Image> m_ADIcon;
    bool isADSucceed = false;
    std::vector<engine::Ref<engine::Text>> m_Rules;  // the rule under each star
    engine::Ref<engine::Text> m_NewBest;              // shown when an earlier best was beaten
    engine::Ref<engine::Text> m_Time;                 // this win's time
    engine::Ref<engine::Text> m_BestTime;             // the level's best time

    // The open win panel, or nullptr.
    static PanelWin* Current() { return s_open.get(); }
    // What the win earned (set by SetInit).
    const LevelStars::Result& stars() const { return m_stars; }
    // A time as the panel shows it: "52.3".
    static std::string TimeText(float seconds);

    // The template "PanelWin" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelWin* Create();
    void SetInit();
    void Btn_RePlayer();
    void Btn_NextCity();
    void Btn_ADS();
    void Btn_Close();

  protected:
    void OnCreated() override;
    void Destroy() override;

  private:
    void ShowGroup(int index);
    void OnRevealed();
    void OnBonusVideo(ADResult result);
    static void IgnoreResult(ADResult) {}
    void Close();
    // Shows at once the stored reward that no shower has taken to show.
    void ReleaseHeldGold();
    bool m_closing = false;  // no shower starts once the panel is on its way out
    bool m_revealing = false;
    int m_heldGold = 0;  // the stored reward still to be shown by this panel's shower
    LevelStars::Result m_stars;
    static inline engine::Ref<PanelWin> s_open;
    void ShowStars();
};
