// GoldComponents: the field tables of the gold display and the small widgets (the gold
// panel and counter, the gold roll, the coin shower, the toast, the countdown image), and
// their start-up: the advertising layer's toast is shown through itemTips. Start-up calls
// Install once, after the battle's registrations.
#pragma once

class GoldComponents {
  public:
    static void Register();
    // Register, then AdManager::Toast = itemTips::Show.
    static void Install();
};
