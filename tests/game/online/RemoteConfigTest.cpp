// The remote value "IsRealName" and the server time against the development backend: the
// answers and what they mean, the value kept for the next launch, the clock's arithmetic,
// retries that wait between attempts, and bad answers that keep the previous state.
#include <gtest/gtest.h>

#include "game/online/NetworkTime.h"
#include "game/online/RetryBackoff.h"
#include "game/online/TovanServer.h"
#include "game/online/TovanWebConfig.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

using namespace std::chrono_literals;
using onlinetest::OnlineFixture;

constexpr const char* kConfigPath = "/SerConfig/getSerConfigByName";
constexpr const char* kTimePath = "/levelData/getTime";

class RemoteConfigTest : public OnlineFixture {};

TEST_F(RemoteConfigTest, OnlyTheAnswerOneMeansTrue) {
    const struct {
        const char* answer;
        bool value;
    } cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false}};
    for (const auto& c : cases) {
        TovanServer::ResetForTests();
        TovanWebConfig::ResetForTests();
        server->SetConfig("IsRealName", c.answer);
        engine::GameObject* host = Host();
        host->AddComponent<TovanServer>();
        host->AddComponent<TovanWebConfig>();
        ASSERT_TRUE(StepUntil([] {
            return TovanServer::_isRealNameTag && TovanWebConfig::_isRealNameTag;
        })) << c.answer;
        EXPECT_EQ(TovanServer::isRealName(), c.value) << c.answer;
        EXPECT_EQ(TovanWebConfig::isRealName(), c.value) << c.answer;
        // The web config's answer is kept for the next launch.
        EXPECT_EQ(LocalData::GetBool(TovanWebConfig::kStoreKey, !c.value), c.value) << c.answer;
        app->scene().Destroy(host);
    }
    const auto asked = server->ReceivedAt(kConfigPath);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0]["params"]["CName"], "IsRealName");
    EXPECT_EQ(asked[0]["params"]["GameName"], "StoneRidge");
    EXPECT_EQ(asked[0]["query"], "CName=IsRealName&GameName=StoneRidge&chaanel=&region=");
    EXPECT_EQ(asked[0]["headers"]["Content-Type"], "application/json;charset=utf-8");
}

TEST_F(RemoteConfigTest, WithoutAnAnswerTheLastLaunchsValueHolds) {
    server->Rule(kConfigPath, {{"status", 503}}, -1);
    EXPECT_TRUE(TovanServer::isRealName());
    EXPECT_TRUE(TovanWebConfig::isRealName());  // a first launch: true
    LocalData::SetBool(TovanWebConfig::kStoreKey, false);
    Restart();
    Host()->AddComponent<TovanWebConfig>();
    Host()->AddComponent<TovanServer>();
    StepFor(2.0f);
    EXPECT_FALSE(TovanWebConfig::_isRealNameTag);
    EXPECT_FALSE(TovanWebConfig::isRealName());  // the value persisted by the last launch
    EXPECT_TRUE(TovanServer::isRealName());
}

TEST_F(RemoteConfigTest, RetriesWaitLongerEachTimeUpToACap) {
    RetryBackoff backoff;
    std::vector<float> waits;
    for (int i = 0; i < 8; ++i) waits.push_back(backoff.Next());
    EXPECT_EQ(waits, (std::vector<float>{0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 16.0f, 16.0f}));

    // Against a backend answering 500: attempts at about 0, 0.5, 1.5, 3.5 and 7.5 s, not
    // one per answer.
    server->Rule(kConfigPath, {{"status", 500}}, -1);
    Host()->AddComponent<TovanServer>();
    StepFor(8.0f);
    const std::size_t attempts = server->ReceivedAt(kConfigPath).size();
    EXPECT_GE(attempts, 4u);
    EXPECT_LE(attempts, 6u);
    EXPECT_FALSE(TovanServer::_isRealNameTag);
    // Once the backend answers, the next attempt takes the value.
    server->ClearRules();
    server->SetConfig("IsRealName", "1");
    ASSERT_TRUE(StepUntil([] { return TovanServer::_isRealNameTag; }, 20000ms));
    EXPECT_TRUE(TovanServer::isRealName());
}

TEST_F(RemoteConfigTest, AnAnswerTooLongToBeAValueIsRefusedAndRetried) {
    server->Rule(kConfigPath, {{"status", 200}, {"bodyBytes", 10 << 20}});
    engine::Log::Capture log;
    Host()->AddComponent<TovanServer>();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("remote value IsRealName"); }));
    EXPECT_EQ(log.Count("remote value IsRealName"), 1u);
    EXPECT_FALSE(TovanServer::_isRealNameTag);
    ASSERT_TRUE(StepUntil([] { return TovanServer::_isRealNameTag; }));  // the default "0"
    EXPECT_FALSE(TovanServer::isRealName());
}

class NetworkTimeTest : public OnlineFixture {};

TEST_F(NetworkTimeTest, TheServerTimeIsExtrapolatedWithTheGameClock) {
    EXPECT_FALSE(NetworkTime::isServerTime);
    for (int i = 0; i < 20; ++i) app->Step(0.5f);  // game time 10.0
    EXPECT_EQ(NetworkTime::Now(), 10);             // before any answer: the game clock
    const long long n = 1700000000;
    server->SetTime(n);
    // The request leaves at game time 10.0; frames of no time until its answer is in.
    Host()->AddComponent<NetworkTime>();
    ASSERT_TRUE(StepUntil([] { return NetworkTime::isServerTime; }, 10000ms, 0.0f));
    EXPECT_EQ(NetworkTime::TimeStart, n + 28000);
    EXPECT_FLOAT_EQ(NetworkTime::GameTime, 10.0f);
    // Game time 75.9: 65 whole seconds later.
    for (int i = 0; i < 659; ++i) app->Step(0.1f);
    EXPECT_NEAR(engine::Time::time(), 75.9f, 1e-3f);
    EXPECT_EQ(NetworkTime::Now(), NetworkTime::TimeStart + 65);
    EXPECT_EQ(NetworkTime::Zore() % 86400, 0);
    EXPECT_GT(NetworkTime::Zore(), NetworkTime::Now());
    EXPECT_LE(NetworkTime::Zore() - NetworkTime::Now(), 86400);
    // At double speed the clock runs twice as fast.
    engine::Time::SetTimeScale(2.0f);
    const int before = NetworkTime::Now();
    for (int i = 0; i < 10; ++i) app->Step(0.5f);
    EXPECT_EQ(NetworkTime::Now(), before + 10);
    const auto asked = server->ReceivedAt(kTimePath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["headers"]["Content-Type"], "application/json;charset=utf-8");
}

TEST_F(NetworkTimeTest, BadAnswersKeepThePreviousStateWithOneLineEach) {
    const struct {
        const char* name;
        nlohmann::json rule;
    } cases[] = {
        {"not a number", {{"status", 200}, {"body", "{\"time\": 17000"}}},
        {"a fraction", {{"status", 200}, {"body", "1700000000.5"}}},
        {"empty", {{"status", 200}, {"body", ""}}},
        {"10 MB", {{"status", 200}, {"bodyBytes", 10 << 20}}},
        {"an error status", {{"status", 500}, {"body", "1700000000"}}},
    };
    server->SetTime(1700000000);
    for (const auto& c : cases) server->Rule(kTimePath, c.rule);
    engine::Log::Capture log;
    Host()->AddComponent<NetworkTime>();
    // Five bad answers, each retried after its backoff (0.5 + 1 + 2 + 4 + 8 s), then the good one.
    StepUntil([] { return NetworkTime::isServerTime; }, 30000ms, 0.25f);
    EXPECT_EQ(log.Count("server time "), 5u);
    EXPECT_TRUE(NetworkTime::isServerTime);
    EXPECT_EQ(NetworkTime::TimeStart, 1700000000 + 28000);
    EXPECT_EQ(server->ReceivedAt(kTimePath).size(), 6u);
}

}  // namespace
