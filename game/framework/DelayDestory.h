// DelayDestory: destroys its own object `delay` seconds of game time after it starts.
#pragma once

#include "game/framework/MyBehaviour.h"

class DelayDestory : public MyBehaviour {
public:
    float delay = 1.0f;

protected:
    void OnStart() override { engine::Destroy(&gameObject(), delay); }
};
