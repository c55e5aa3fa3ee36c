// The input layer's registration: the hooks the battle asks of the input layer are installed
// by the input layer itself, so a level's clearing reaches the cutting trail in every
// program that registers the input components (the game, the harness, the tests).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/input/EffectLine.h"
#include "game/input/GameInputComponents.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class InputRegistration : public utiltest::UtilFixture {
  protected:
    void TearDown() override {
        BattleHooks::Reset();
        EffectLine::go = nullptr;
        Data::Dispose();
        UtilFixture::TearDown();
    }
};

TEST_F(InputRegistration, ClearingTheLevelDestroysTheCuttingTrail) {
    BattleHooks::Reset();
    GameInputComponents::Register();
    ASSERT_TRUE(BattleHooks::DestroyEffectLine) << "the input layer installs the trail's hook";

    engine::Ref<engine::GameObject> trail(Make("EffectLine"));
    EffectLine::go = trail.get();
    Data::Instance().ClearData();
    Frames(1);
    EXPECT_EQ(EffectLine::go.get(), nullptr);
    EXPECT_EQ(trail.get(), nullptr) << "the trail is destroyed with the level state";
}

}  // namespace
