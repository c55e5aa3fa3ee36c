// GameExitManager: the back key on Android removes the scene object that carries it; on
// other platforms the key is left to the screens (the in-game panel pauses on it). At the
// end of the run it tells the screens, so that what they still owe the player (a reward
// being revealed) reaches the store before the process exits.
#pragma once

#include "game/framework/MyBehaviour.h"

class GameExitManager : public MyBehaviour {
  public:
    static constexpr const char* EventQuit = "GameExitManagerEventQuit";
    // Raises EventQuit, then settles the store's write records.
    static void Static_Quit();

  protected:
    void Update() override;
};
