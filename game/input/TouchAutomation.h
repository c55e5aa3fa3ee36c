// TouchAutomation: the automation interface's view of the finger (docs/automation.md):
// the state section `touch` says whether a preview link is being dragged (from which
// building, snapped to which, blocked or not) and whether a cutting trail is drawn; the
// command `project X Y Z` gives the screen point of a world point, so a script can put
// the finger anywhere on the ground.
#pragma once

#include <string>

class TouchAutomation {
  public:
    static void Install();
    static void Uninstall();
    // The section as JSON text.
    static std::string State();
};
