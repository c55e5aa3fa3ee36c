// AudioControl: plays the game's sounds by their key in the sound table. Until the audio
// lands, a key goes where the battle's sounds go (BattleHooks::PlayAudioDic), so the
// automation's record of asked-for sounds sees the front end's keys too.
#pragma once

#include <string_view>

#include "game/battle/BattleHooks.h"

class AudioControl {
  public:
    static void PlayAudioDic(std::string_view key) { BattleHooks::Call(BattleHooks::PlayAudioDic, key); }
};
