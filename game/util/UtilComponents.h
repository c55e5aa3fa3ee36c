// UtilComponents: registers the toolbox's scene components (the motion and follow
// components, the panel transitions, the screen adaptation and ChangeLayerState) with
// their template fields, and installs the panel close of MyBehaviour. Start-up calls it
// after the resources' registrations and before the battle's.
#pragma once

class UtilComponents {
  public:
    static void Register();
};
