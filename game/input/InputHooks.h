// InputHooks: what the touch input and the camera ask of the layers above them (the
// front end's waiting overlay, the tutorial's second finger overlay). Each hook is empty
// until that layer installs it at start-up and does nothing while empty, so touches and
// camera glides work without the front end (tests, the game before its screens exist).
#pragma once

#include <functional>

class InputHooks {
  public:
    // Front end: show the waiting overlay, which blocks touches, for `seconds`.
    static inline std::function<void(float seconds)> ShowWaiting;
    // Tutorial: destroy the second finger overlay (the one that shows a cut), if any.
    static inline std::function<void()> DestroyGuideFinger2;

    // Empties every hook (tests).
    static void Reset() {
        ShowWaiting = nullptr;
        DestroyGuideFinger2 = nullptr;
    }
};
