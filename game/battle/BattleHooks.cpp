// The hook registry's reset.
#include "game/battle/BattleHooks.h"

// Assigning nullptr leaves each std::function empty, which Call skips without invoking; a hook
// added to the class needs its own line here too.
void BattleHooks::Reset() {
    CreateRobot = nullptr;
    SetEntryTree = nullptr;
    EnableMainTree = nullptr;
    StopAllTrees = nullptr;
    EntryLevel = nullptr;
    SendWinLevel = nullptr;
    StartGuide = nullptr;
    DestroyGuideFinger = nullptr;
    ShowBanner = nullptr;
    IsRewardedAdReady = nullptr;
    IsInterstitialAdReady = nullptr;
    PlayAudioDic = nullptr;
    DestroyEffectLine = nullptr;
    InitResultPanel = nullptr;
}
