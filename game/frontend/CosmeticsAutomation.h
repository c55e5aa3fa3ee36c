// CosmeticsAutomation: the dress-up's and the tutorial's part of the automation interface:
// the `look` state section (the stored choices, what the display model shows, the
// figures of the player's soldiers, the tutorial's step and fingers), the `dressup`
// command that opens the dress-up or the map panel as the main menu's buttons do, and
// `guide end`, which ends a running tutorial for testers who play a level without it.
#pragma once

#include <string>

class CosmeticsAutomation {
  public:
    static void Install();
    static void Uninstall();
    static std::string State();
};
