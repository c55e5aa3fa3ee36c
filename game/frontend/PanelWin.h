// PanelWin: the results of a won city: marks the level's tutorial done, raises the level
// counter, shows the reward, reports the result, reveals its decorations one group after
// another and then pays the gold through a coin shower; once more for a rewarded video.
// Every fifth city gives a model. Next city goes to the menu, replay loads the city again.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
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

    // The template "PanelWin" in LayerWindowUI; nullptr (logged) when it cannot be made.
    static PanelWin* Create();
    void SetInit();
    void Btn_RePlayer();
    void Btn_NextCity();
    void Btn_ADS();
    void Btn_Close();

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    void ShowGroup(int index);
    void OnRevealed();
    void OnBonusVideo(ADResult result);
    static void IgnoreResult(ADResult) {}
    void Close();
    // The run ends during the reveal: the reward is paid at once rather than lost.
    void OnEventQuit(const std::any& obj);
    bool m_closing = false;  // the reveal pays nothing once the panel is on its way out
    bool m_revealing = false;
};
