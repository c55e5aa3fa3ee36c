// GameAutomation: the automation section `game` (docs/automation.md): the screen shown,
// the player's level, gold, the pause and the settings, read afresh for every `state`.
#pragma once

#include <string>

class GameAutomation {
  public:
    static void Install();
    // The screen: "win", "lost", the name of another open panel, "level", "menu", or
    // "none" before the first frame.
    static std::string ScreenName();
    static std::string StateJson();
};
