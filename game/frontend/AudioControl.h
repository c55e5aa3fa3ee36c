// AudioControl: plays the game's sounds by their key in the sound table. This stand-in
// hands the key to the battle's sound hook (which the automation records) until the audio
// of the front end plays them.
#pragma once

#include <string_view>

#include "game/battle/BattleHooks.h"

class AudioControl {
  public:
    static void PlayAudioDic(std::string_view key) { BattleHooks::Call(BattleHooks::PlayAudioDic, key); }
};
