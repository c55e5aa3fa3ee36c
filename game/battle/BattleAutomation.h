// BattleAutomation: the battle as the automation interface sees it. The `battle` section
// of `state` (the level, every building with its screen point, soldiers per team, the
// strength bar, the end, the sounds asked for) and the commands `link FROM TO` and
// `cut FROM TO` by building id, which go through the same requests a finger or a robot
// makes. docs/automation.md documents both.
#pragma once

#include <string>
#include <string_view>

class BattleAutomation {
  public:
    // Registers the state section and the two commands with the automation interface.
    static void Install();
    static void Uninstall();
    // The `battle` section as JSON text.
    static std::string State();
    // Notes a sound the game asked for by key (the audio player notes every key it is
    // asked for, heard or not), so scripts and tests can tell which sound a touch made.
    static void RecordSound(std::string_view key);
    // Forgets the sounds noted (tests).
    static void ClearSounds();
};
