// OnClickShield: a click-blocking object (placed under the Shield layer) that removes
// itself after a delay of game time, so a paused game keeps its shield.
#pragma once

#include "game/framework/MyBehaviour.h"

class OnClickShield : public MyBehaviour {
public:
    // Destroys the shield's object after `dur` seconds of game time.
    void Dur(float dur) { engine::Destroy(&gameObject(), dur); }
};
