// AudioControl: sounds by key, handed to the battle's hook for now.
#include "game/frontend/AudioControl.h"

#include "game/battle/BattleHooks.h"

void AudioControl::PlayAudioDic(std::string_view key) { BattleHooks::Call(BattleHooks::PlayAudioDic, key); }
