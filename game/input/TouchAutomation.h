// TouchAutomation: the automation interface's view of the finger (docs/automation.md):
// the state section `touch` says whether a preview link is being dragged (from which
// building, snapped to which, blocked or not) and whether a cutting trail is drawn.
#pragma once

#include <string>

class TouchAutomation {
  public:
    static void Install();
    static void Uninstall();
    // The section as JSON text.
    static std::string State();
};
