// ReferenceBotPlayer: lets a reference player (ReferenceBot) play the level on screen, one
// look a frame on the game clock, so testers and designers watch a bot play a city through
// the player's own requests (the automation's `bot` command adds it).
#pragma once

#include <memory>

#include "game/devtools/ReferenceBot.h"
#include "game/framework/MyBehaviour.h"

class ReferenceBotPlayer : public MyBehaviour {
  public:
    // Starts (or replaces) the player on the scene's object "ReferenceBotPlayer".
    static ReferenceBotPlayer* Play(ReferenceBotKind kind, std::uint32_t seed);
    // Stops it; nothing when none plays.
    static void Stop();
    // The one playing, or none.
    static ReferenceBotPlayer* Current();

    const ReferenceBot* bot() const { return bot_.get(); }

  protected:
    void Update() override;

  private:
    std::unique_ptr<ReferenceBot> bot_;
};
