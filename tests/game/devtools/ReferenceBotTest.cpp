// The reference players on the shipped game: they play team 1 only through the player's
// requests (so what the finger may not do, they may not do), and the idle one never
// touches. That a seed plays one game is the harness's to show (tests/e2e/SimulateTest):
// within one process, pooled buildings carry their trees' memories from city to city.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/devtools/ReferenceBot.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace {

using contenttest::ShippedGameFixture;

class ReferenceBotTest : public ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        LayerControl::Static_CreateLayers();
    }
    // Plays until the end or `seconds` of game time; calls `each` after every frame.
    template <class F>
    void Play(ReferenceBot& bot, float seconds, F each) {
        const float dt = 1.0f / 30.0f;
        for (float t = 0.0f; t < seconds && !Data::Instance().IsGameOver; t += dt) {
            app->Step(dt);
            bot.Update(engine::Time::time());
            each();
        }
    }
    void Play(ReferenceBot& bot, float seconds) {
        Play(bot, seconds, [] {});
    }
};

TEST_F(ReferenceBotTest, TheStrongPlayerTakesTheFirstCitiesWithoutARefusal) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(CityFun::LoadLevel(level));
        ReferenceBot bot(ReferenceBotKind::Strong, 1);
        Play(bot, 200.0f);
        EXPECT_EQ(Data::Instance().m_LevelResult, LevelResult::Win);
        EXPECT_GT(bot.requests(), 3);
        // It tests the path as the preview link shows it before asking.
        EXPECT_EQ(bot.refused(), 0);
    }
}

TEST_F(ReferenceBotTest, TheIdlePlayerAsksForNothing) {
    ASSERT_TRUE(CityFun::LoadLevel(4));
    ReferenceBot bot(ReferenceBotKind::Idle, 1);
    Play(bot, 60.0f, [] {
        for (const auto& b : Data::Instance().GetBuildingsByTeam(1)) ASSERT_TRUE(b->info()->LinkItem.empty());
    });
    EXPECT_EQ(bot.requests(), 0);
    EXPECT_FALSE(Data::Instance().IsGameOver);
}

// A city where the player's building sees one neutral building across open ground and
// one behind a wall: the wall holds for the bots as it holds for a finger.
TEST_F(ReferenceBotTest, WhatTheFingerMayNotDoTheBotsMayNotDo) {
    const auto json = nlohmann::json::parse(R"({
      "m_Buildings": [
        {"team": 1, "type": 0, "id": 1, "startScore": 5, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [0, 0, -6]},
        {"team": 0, "type": 0, "id": 2, "startScore": 60, "maxScore": 80, "isMystery": false, "isFlying": false, "m_Pos": [0, 0, 6]},
        {"team": 0, "type": 1, "id": 3, "startScore": 70, "maxScore": 80, "isMystery": false, "isFlying": false, "m_Pos": [-5, 0, -2]}],
      "m_Obstacles": [{"obstacles_pos": [0, 0, 0], "obstacles_rot": [0, 0, 0], "obstacles_scale": [8, 1, 0.5]}]})");
    const auto city = CityInfo::FromJson(json, "BotWall");
    ASSERT_TRUE(city) << city.error();
    for (ReferenceBotKind kind : {ReferenceBotKind::Weak, ReferenceBotKind::Strong}) {
        SCOPED_TRACE(ReferenceBot::Name(kind));
        ASSERT_TRUE(CityFun::LoadingCity(*city, 1));
        ItemBuilding* behindTheWall = Data::Instance().GetBuildingsById(2);
        ReferenceBot bot(kind, 3);
        Play(bot, 120.0f, [&] {
            if (ItemBuilding* mine = Data::Instance().GetBuildingsById(1)) {
                ASSERT_FALSE(mine->info()->IsLinkBuilding(behindTheWall));
            }
        });
        EXPECT_GT(bot.requests(), 0);
        if (kind == ReferenceBotKind::Weak) {
            // Its careless drags go to the wall too, and are refused.
            EXPECT_GT(bot.refused(), 0);
        } else {
            EXPECT_EQ(bot.refused(), 0);
            // The open way it took instead.
            EXPECT_EQ(Data::Instance().GetBuildingsById(3)->info()->m_team(), 1);
        }
    }
}

TEST_F(ReferenceBotTest, KindsByName) {
    for (ReferenceBotKind kind : {ReferenceBotKind::Idle, ReferenceBotKind::Weak, ReferenceBotKind::Strong})
        EXPECT_EQ(ReferenceBot::KindByName(ReferenceBot::Name(kind)), kind);
    EXPECT_FALSE(ReferenceBot::KindByName("expert"));
}

}  // namespace
