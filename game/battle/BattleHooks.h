// BattleHooks: the narrow interfaces through which the battle asks for work that the
// layers above it do (robots and behaviour trees, telemetry, tutorial, adverts, sounds,
// attribution, the results panels, the link-cutting trail). The battle never includes
// those layers: each of them installs its callable here at start-up. An empty hook does
// nothing, so a battle runs complete without any of them (tests, the headless game).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class GameObject;
}
class ItemBuilding;
class RobotInfo;

class BattleHooks {
  public:
    // --- robots and behaviour trees (the opponents) ---------------------------------------
    // Creates a robot component and initialises it with the level's record.
    static inline std::function<void(const std::shared_ptr<RobotInfo>&)> CreateRobot;
    // Gives the building's main tree the entry tree chosen for a level number
    // (the tree configuration's entry tree by level id).
    static inline std::function<void(ItemBuilding&, int levelId)> SetEntryTree;
    static inline std::function<void(ItemBuilding&)> EnableMainTree;
    static inline std::function<void(ItemBuilding&)> StopAllTrees;

    // --- services around the battle -------------------------------------------------------
    // Telemetry: a level starts (its number as shown to the player).
    static inline std::function<void(int level)> EntryLevel;
    // Attribution: a level was won.
    static inline std::function<void(int level)> SendWinLevel;
    // Tutorial: create the controller with the step sheet `excel` and start it at step 1.
    static inline std::function<void(int excel)> StartGuide;
    // Tutorial: destroy the first finger overlay, if any.
    static inline std::function<void()> DestroyGuideFinger;
    // Adverts: show the banner, then load the next one.
    static inline std::function<void()> ShowBanner;
    // Adverts: whether a rewarded video or an interstitial is loaded and ready to show
    // (Data's isReadyRewardedAd and isInterstitialAdReady); false while empty.
    static inline std::function<bool()> IsRewardedAdReady;
    static inline std::function<bool()> IsInterstitialAdReady;
    // Sounds by key of the sound table ("建筑楼层降低", "小人碰撞" ...).
    static inline std::function<void(std::string_view key)> PlayAudioDic;
    // Input: destroy the link-cutting trail if one exists.
    static inline std::function<void()> DestroyEffectLine;
    // Results: initialise a freshly instanced "PanelWin" (win) or "PanelLost" panel.
    static inline std::function<void(engine::GameObject& panel, bool win)> InitResultPanel;

    // Empties every hook (tests).
    static void Reset();

    // Calls a hook when it is installed.
    template <class F, class... A>
    static void Call(const F& hook, A&&... args) {
        if (hook) hook(std::forward<A>(args)...);
    }
};
