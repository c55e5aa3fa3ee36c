// SettingAutomation: the `settings` command of the automation interface. It answers the
// player's settings as Data holds them, and with "open" opens the settings panel (the
// way the main menu's settings button does), so scripts reach the panel before any menu.
#pragma once

#include <string>

class SettingAutomation {
  public:
    static void Install();
    static void Uninstall();
    // The settings as a JSON object: music, sound, shake, colorBlind (booleans), language.
    static std::string Settings();
};
