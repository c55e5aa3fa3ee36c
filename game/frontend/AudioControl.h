// AudioControl: plays the game's sounds by the keys of the sound table. Until the audio
// arrives, a key goes to the battle's sound hook, which the automation records.
#pragma once

#include <string_view>

#include "game/framework/MyBehaviour.h"

class AudioControl : public MyBehaviour {
  public:
    static void PlayAudioDic(std::string_view key);
};
