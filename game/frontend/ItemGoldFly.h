// ItemGoldFly: the coin shower that carries gold into the counter. The gold is stored
// before the shower is made (Data::AddUserGoldShownLater); its coins burst out one after
// another, then fly to the gold counter (ItemGold::GoldTransform) while a gold roll counts
// the amount into the counter; the shower removes itself a second
// after the last coin has left. It lives on the window layer beside the panel that made
// it, so closing that panel does not stop it. An amount of 0 or less (a price) only
// starts the roll.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/CurveMoveRandom.h"

class ItemGoldFly : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "ItemGoldFly";
    static constexpr float kBurstStep = 0.05f;    // seconds between two coins of the burst
    static constexpr float kBurstSeconds = 0.3f;  // one coin's burst
    static constexpr float kRollDelay = 0.5f;     // from the burst's end to the roll's first step
    static constexpr float kFlightDelay = 0.3f;   // from the burst's end to the first coin's flight
    static constexpr float kFlightSeconds = 1.0f;  // one coin's flight
    static constexpr float kLinger = 1.0f;         // after the last coin has left

    std::vector<engine::Ref<CurveMoveRandom>> m_Items;  // the coins, filled in the template
    engine::Ref<engine::Text> m_num;                    // the amount label
    int m_gold = 0;                                     // the amount carried

    // Instances the template on the window layer. A bare shower without coins when the
    // template cannot be made, so the counter still shows the gold it is given.
    static ItemGoldFly* Create();
    void SetInit(int gold);

    // Whether the shower has started the roll that shows its gold.
    bool rollStarted() const { return m_rollStarted; }

  protected:
    void Destroy() override;

  private:
    void Burst(int i);
    void BurstDone();
    void Fly(int i);
    void FlightDone();

    bool m_rollStarted = false;
};
