// AudioSettingComponents: the field tables of the audio and settings components (the
// audio player, PlayAudio, the settings and loading panels) and the start-up step that
// puts them to work: the hooks the battle and the input ask for (sounds by key, the
// waiting shield) and the chosen interface language.
#pragma once

class AudioSettingComponents {
  public:
    static void Register();
    // Fills BattleHooks::PlayAudioDic and InputHooks::ShowWaiting and applies the language.
    static void Install();
};
