// FrameworkComponents: registers the framework's scene components with the component
// registry, so that templates (the start scene, panels, effects) can carry them by type
// name with their fields. Called once at start-up, before the first template loads.
#pragma once

class FrameworkComponents {
public:
    // LayerControl (its sixteen layer references), DestoryManager (its group),
    // HideObjectManager (its group and its two lists of objects), OnClickShield and
    // UICanvas. Registering again replaces the entries.
    static void Register();
};
