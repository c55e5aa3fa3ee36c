// GameInputComponents: registers the input layer's scene components (the touch areas of
// buildings, obstacles and the ground, the drag points, the cutting trail, the camera's
// views and the pointer helpers) with their template fields. Start-up calls it after the
// battle's registrations. It installs the battle's hook into the input layer as well
// (BattleHooks::DestroyEffectLine).
#pragma once

class GameInputComponents {
  public:
    static void Register();
};
