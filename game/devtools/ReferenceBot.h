// ReferenceBot: a stand-in player for balancing and for tests. It plays team 1 through the
// player's own operations only (CityFun::RequestLink and RequestCut, the finger's rules),
// and sees what a player sees on the screen: every building's team, score, cap, kind,
// place and links. Three kinds: Idle touches nothing; Weak plays like a casual player
// (slow, greedy, makes mistakes, never defends); Strong plays well (neutrals first,
// concentrated attacks, wasted links cut, threatened buildings answered).
// Its randomness is its own, seeded, so a game is repeatable for a seed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

enum class ReferenceBotKind { Idle = 0, Weak = 1, Strong = 2 };

class ReferenceBot {
  public:
    ReferenceBot(ReferenceBotKind kind, std::uint32_t seed);

    // Looks at the city at game time `now` and, when a decision is due, makes at most one
    // request, as one finger does one thing at a time. Does nothing while no level is
    // being played or after its end.
    void Update(float now);

    ReferenceBotKind kind() const { return kind_; }
    // Requests made, and how many of them the rules refused.
    int requests() const { return requests_; }
    int refused() const { return refused_; }

    // "idle", "weak", "strong".
    static const char* Name(ReferenceBotKind kind);
    static std::optional<ReferenceBotKind> KindByName(std::string_view name);

  private:
    struct View;
    void DecideStrong(const View& view);
    void DecideWeak(const View& view);
    bool Link(int from, int to);
    bool Cut(int from, int to);
    float Uniform(float lo, float hi);

    ReferenceBotKind kind_;
    std::mt19937 random_;
    float nextDecision_ = -1.0f;  // game time of the next decision; < 0 before the first look
    int requests_ = 0;
    int refused_ = 0;
};
