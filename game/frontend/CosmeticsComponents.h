// CosmeticsComponents: the dress-up's and the tutorial's component types for templates,
// the buttons their templates call, and the battle and input hooks they fill (the unlock
// announcement of a gift, the tutorial's start and its two fingers). Start-up calls
// Register once, after the battle's and the input's registrations.
#pragma once

class CosmeticsComponents {
  public:
    static void Register();
};
