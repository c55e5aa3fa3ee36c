// GameExitManager: the back key on Android removes the scene object that carries it; on
// other platforms the key is left to the screens (the in-game panel pauses on it).
#pragma once

#include "game/framework/MyBehaviour.h"

class GameExitManager : public MyBehaviour {
  protected:
    void Update() override;
};
