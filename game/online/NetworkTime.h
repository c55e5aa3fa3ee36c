// NetworkTime: fetches the server's clock once when its scene starts, then extrapolates it
// with the game clock (scaled: it runs twice as fast at double speed). Until an answer
// arrives, Now is the game clock in whole seconds. A failed request, or an answer that is
// not a whole number of seconds, is logged once and retried after a backoff.
#pragma once

#include <string>

#include "engine/loop/Routine.h"
#include "game/framework/MyBehaviour.h"

class NetworkTime : public MyBehaviour {
  public:
    static constexpr float kTimeoutSeconds = 2.0f;
    // Added to the server's seconds as received (28000 s, not the 28800 of UTC+8).
    static constexpr int kOffsetSeconds = 28000;

    // Where "/getTime" is asked; empty means ConfigTovan's base followed by "levelData".
    std::string URL;

    static inline bool isServerTime = false;
    static inline int TimeStart = 0;      // server seconds + kOffsetSeconds, as received
    static inline float GameTime = 0.0f;  // game clock at the moment of receipt

    // TimeStart + the game seconds since receipt, truncated toward zero.
    static int Now();
    // The start of the next whole day of that clock.
    static int Zore();

    engine::Routine getSTime();

    static void ResetForTests();

  protected:
    void OnStart() override { StartRoutine(getSTime()); }
};
