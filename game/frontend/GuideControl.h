// GuideControl: one run of a level's tutorial: a sheet of Guide01 steps played from step
// 1. A hint panel freezes the battle until its continue button; the drag and swipe fingers
// wait for a capture or a cut; the obstacle step clears obstacles and goes on by itself. It
// listens to the continue event only while a step waits for it, and ends at the first
// missing step number or when the menu takes over.
#pragma once

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/framework/MyBehaviour.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/battle/BattleEvents.h"

class ItemBuilding;

class GuideControl : public MyBehaviour {
  public:
    static constexpr const char* EventDestory = BattleEvents::GuideControlEventDestory;
    static constexpr const char* EventContinue = BattleEvents::GuideControlEvenContinue;
    static constexpr const char* kTemplate = "GuideControl";
    // The step kinds, as the sheets write them.
    static constexpr const char* kPanel = "面板提示";
    static constexpr const char* kSwipe = "滑动断线";
    static constexpr const char* kFinger = "建筑物手指移动";
    static constexpr const char* kObstacles = "删除障碍物";

    int m_index = 0;
    Guide01Info m_info;
    Guide01Info::Sheet m_dic;
    static inline engine::Ref<GuideControl> live;  // the run made last (automation)
    static inline engine::Ref<engine::GameObject> hint;  // the hint panel shown last
    // A hint panel is on screen.
    static bool IsHintShown();

    // Ends the run and takes down what it showed: the hint panel, both fingers, the
    // frozen clock (testers playing a level without its tutorial).
    static void EndAll();

    // The controller from its template on the background layer, or none (logged).
    static GuideControl* Create();
    // What city loading does for a tutorial level: ends a run still going, then starts
    // sheet `excel` of Guide01 at step 1.
    static void StartGuide(int excel);

    void SetInit(const Guide01Info::Sheet& steps);
    void SetInfo(int step);

  protected:
    void RegistEvent() override;
    void RemoveEvent() override;
    void Update() override;

  private:
    // The buildings whose ids the current step names (m_buildingFinger), each or none.
    std::pair<ItemBuilding*, ItemBuilding*> NamedBuildings() const;
    void ShowPanel();
    void RemoveObstacles();
    void Listen();
    void OnEventContinue(const std::any&);
    void OnEventDestory(const std::any&);
    void End();
    // A hint fell due while the in-game panel's pause or question was up: it shows once
    // that card has gone, so only one card is ever up.
    bool m_hintWaiting = false;
};
