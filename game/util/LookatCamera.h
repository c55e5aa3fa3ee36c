// LookatCamera: keeps its object upright and turned toward the main camera (a sign or a
// flag that always faces the player).
#pragma once

#include "game/framework/MyBehaviour.h"

class LookatCamera : public MyBehaviour {
  protected:
    void LateUpdate() override;
};
