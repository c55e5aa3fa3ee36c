// DevtoolsComponents: registers the developer tools' scene components (the scroll list
// and its developer scene, the level editor's buttons, the developer overlay) with their
// template fields, so templates and the launcher can add them by name. Start-up calls
// it after every lower layer's registrations.
#pragma once

class DevtoolsComponents {
  public:
    static void Register();
};
