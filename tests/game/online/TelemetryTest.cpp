// Telemetry against the development backend on loopback: the launch's three requests with
// their exact bodies and key order, a level's entry and result with its real time, the
// switch that sends nothing, failures that change nothing but the log, and the first-run
// flag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Device.h"
#include "game/online/NetworkTime.h"
#include "game/online/Person.h"
#include "game/online/RecordJson.h"
#include "game/online/Tovan.h"
#include "game/online/TovanServer.h"
#include "game/online/TovanWebConfig.h"
#include "tests/game/online/OnlineFixture.h"
#include "tests/support/SilentServer.h"

namespace {

using nlohmann::ordered_json;
using onlinetest::OnlineFixture;

// The play record's keys, in the order the backend expects them.
const std::vector<std::string> kPersonKeys = {"userId",
                                              "levelId",
                                              "winOrflase",
                                              "winflase",
                                              "gameTime",
                                              "showVideoStep",
                                              "showVideoItem",
                                              "useItem1",
                                              "useItem2",
                                              "useItem3",
                                              "useItem4",
                                              "useItem5",
                                              "buyStep",
                                              "buyItem1",
                                              "buyItem2",
                                              "buyItem3",
                                              "buyItem4",
                                              "buyItem5",
                                              "shopBuyNum",
                                              "version",
                                              "surplusStep",
                                              "surplusTarget",
                                              "surplusTargetTotal",
                                              "channel",
                                              "gameName",
                                              "regions",
                                              "target1",
                                              "target2",
                                              "target3",
                                              "tStar",
                                              "tttt",
                                              "avgScore",
                                              "bclick",
                                              "passPeo",
                                              "passTime",
                                              "passNum"};

// The text is parsed as ordered_json because it keeps members in the order they stand in the body,
// while plain nlohmann::json would sort them by name. Comparing the result with kPersonKeys
// therefore checks the order as well as the names. A body that is not JSON makes the parse throw,
// which fails the calling test.
std::vector<std::string> KeysOf(const std::string& body) {
    std::vector<std::string> keys;
    const ordered_json parsed = ordered_json::parse(body);
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    return keys;
}

// Each test starts with a Tovan component on its own host, in place before any of the static Tovan
// calls is made.
class TelemetryTest : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Host("Tovan")->AddComponent<Tovan>();
    }
    // The order of these calls is what the tests index by: the /user request first, then the
    // record with levelId -2, then the one with levelId -1.
    static void Launch() {
        Tovan::CreateUesd();
        Tovan::GameStart();
        Tovan::GameLoading();
    }
};

TEST_F(TelemetryTest, ALaunchSendsThreeRequestsInOrderWithExactBodies) {
    Launch();
    const auto got = WaitForRequests(3);
    // An assertion rather than an expectation, since the lines below index got[0] to got[2] and
    // must not run on a shorter list.
    ASSERT_EQ(got.size(), 3u);
    const std::string id = Data::Instance().UsedId();

    EXPECT_EQ(got[0]["method"], "POST");
    EXPECT_EQ(got[0]["path"], "/user");
    // Compared as raw text and not parsed, so the key order and the absence of spaces are pinned
    // along with the values.
    EXPECT_EQ(got[0]["body"], "{\"id\":\"" + id + "\",\"gameName\":\"StoneRidge\"}");
    for (const auto& r : got)
        EXPECT_EQ(r["headers"]["Content-Type"], "application/json;charset=utf-8");

    for (int i : {1, 2}) {
        EXPECT_EQ(got[i]["method"], "POST");
        EXPECT_EQ(got[i]["path"], "/levelData");
        // The lists must be equal element by element: a missing key, an extra one such as
        // timePoint, or two that changed places all fail here.
        EXPECT_EQ(KeysOf(got[i]["body"]), kPersonKeys)
            << "keys stand in declared order, timePoint absent";
    }
    // The received body is itself a JSON string that holds JSON text, so it is turned into a
    // std::string and parsed a second time.
    const auto start = ordered_json::parse(std::string(got[1]["body"]));
    const auto loading = ordered_json::parse(std::string(got[2]["body"]));
    // The launch records share the levels' path and are told apart by a negative levelId: -2 for
    // the start, -1 for loading. On a first run passPeo is 1 in the start record and 0 in the
    // loading one.
    EXPECT_EQ(start["levelId"], -2);
    EXPECT_EQ(start["passPeo"], 1);
    EXPECT_EQ(loading["levelId"], -1);
    EXPECT_EQ(loading["passPeo"], 0);
    EXPECT_EQ(start["userId"], id);
    EXPECT_EQ(start["winOrflase"], false);
    EXPECT_EQ(start["regions"], "中国");
    EXPECT_EQ(start["gameName"], "StoneRidge");
    EXPECT_EQ(start["channel"], Person::Channel());
    EXPECT_EQ(start["version"], engine::Device::appVersion());

    // The whole body, byte for byte, as the writer makes it.
    Person p;
    // Only two members are set, so the rest of the expected text shows the defaults: winOrflase is
    // written as false, the numbers as 0. The comparison stops after showVideoStep, which leaves
    // values such as the version out of it.
    p.userId = "u";
    p.levelId = 3;
    EXPECT_TRUE(
        RecordJson::ToJson(p).starts_with("{\"userId\":\"u\",\"levelId\":3,\"winOrflase\":false,"
                                          "\"winflase\":0,\"gameTime\":0,\"showVideoStep\":0,"))
        << RecordJson::ToJson(p);
}

TEST_F(TelemetryTest, ALevelSendsItsEntryThenItsResultWithTheRealTime) {
    Tovan::EntryLevel(12);
    // 30.5 real seconds at double speed (61 frames of 0.5 s): 61 s of game time. The
    // result waits for the entry's request to finish, so it always arrives second.
    engine::Time::SetTimeScale(2.0f);
    // Each step advances real time by 0.25 s at this time scale, which makes 0.5 s of game time.
    for (int i = 0; i < 61; ++i) app->Step(0.5f);
    Tovan::PutLevelResult();
    const auto got = WaitForRequests(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["method"], "POST");
    EXPECT_EQ(ordered_json::parse(std::string(got[0]["body"]))["levelId"], 12);
    EXPECT_EQ(got[1]["method"], "PUT");
    EXPECT_EQ(got[1]["path"], "/levelData");
    const auto entry = ordered_json::parse(std::string(got[0]["body"]));
    const auto result = ordered_json::parse(std::string(got[1]["body"]));
    // The result has to name the same user and level as its entry. That pair is also what
    // GetLevelData asks by.
    EXPECT_EQ(result["userId"], entry["userId"]);
    EXPECT_EQ(result["levelId"], 12);
    EXPECT_EQ(result["winOrflase"], true);
    EXPECT_EQ(result["winflase"], 1);
    // Milliseconds of real time: 30.5 s gives 30500. Had the game clock been used, the 61 s of
    // game time would have given 61000.
    EXPECT_EQ(result["gameTime"], 30500);
}

TEST_F(TelemetryTest, TheBattlesLevelEntryHookReportsTheLevel) {
    // Nothing here calls Tovan directly. The 7 goes in through the battle's hook and has to come
    // out as the record's levelId, so the test fails if the hook is not connected.
    BattleHooks::Call(BattleHooks::EntryLevel, 7);
    const auto got = WaitForRequests(1, "/levelData");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ordered_json::parse(std::string(got[0]["body"]))["levelId"], 7);
}

TEST_F(TelemetryTest, WithTelemetryOffNothingLeavesYetTheRecordsAreMade) {
    // Switched off before the first call, so that no request of the launch can leave ahead of it.
    ConfigTovan::i()->isNeed = false;
    Launch();
    Tovan::EntryLevel(5);
    Tovan::PutLevelResult();
    // Sending takes frames, so an empty list straight after the calls would prove little. Half a
    // second gives a request the time to arrive.
    StepFor(0.5f);
    EXPECT_TRUE(server->Received().empty());
    // The record is dereferenced next, so a null one ends the test here. It still holds level 5
    // and the win set by PutLevelResult, although nothing was sent.
    ASSERT_NE(Tovan::m_playerInfo, nullptr);
    EXPECT_EQ(Tovan::m_playerInfo->levelId, 5);
    EXPECT_EQ(Tovan::m_playerInfo->winflase, 1);
}

TEST_F(TelemetryTest, AFailingBackendChangesNothingButTheLog) {
    testsupport::SilentServer stalled;
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::RefusingPort()) + "/";
    // A request to the stalled server ends only by its timeout. Half a second keeps that case
    // short.
    Tovan::timeoutSeconds = 0.5f;
    const struct {
        const char* name;
        std::string backend;
        bool error500;
    } cases[] = {
        {"500", server->url(), true},
        {"refused", refused, false},
        {"stalled", stalled.url(), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(OnlineServices::UseBackend(c.backend));
        // The count of -1 keeps the rule in force for every request, so a retry would get another
        // 500 and log a second line.
        if (c.error500) server->Rule("/levelData", {{"status", 500}}, -1);
        // A fresh capture for each case, and the expected line contains that case's address, so
        // one case cannot be satisfied by the line of another.
        engine::Log::Capture log;
        Tovan::EntryLevel(4);
        const long long before = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return log.Contains("Tovan " + c.backend + "levelData:"); }))
            << c.name;
        // The frame counter must have moved between the call and the log line: the game goes on
        // running while the request is out.
        EXPECT_GT(engine::Time::frameCount(), before) << c.name;
        EXPECT_EQ(log.Count("Tovan " + c.backend + "levelData:"), 1u) << c.name;
        // The record stands as it was made; nothing retries.
        EXPECT_EQ(Tovan::m_playerInfo->levelId, 4) << c.name;
        // Some more time after the first line, in which a retry or a repeated report would raise
        // the count above 1.
        StepFor(0.3f);
        EXPECT_EQ(log.Count("Tovan " + c.backend + "levelData:"), 1u) << c.name;
    }
    EXPECT_EQ(server->ReceivedAt("/levelData").size(), 1u);  // the 500 one, once
    // The connection was really made, so the third case failed by waiting and not because the
    // server was never reached.
    EXPECT_GE(stalled.accepted(), 1);
}

TEST_F(TelemetryTest, AnUnknownBackendChoiceSendsToNoAddressAndOnlyLogs) {
    ASSERT_TRUE(OnlineServices::UseBackend(""));
    // With the backend override empty, the address follows from urlType. The value 5 matches no
    // choice and yields an empty address, which is still tried and refused with a log line. The
    // production choice in a later test stays silent instead.
    ConfigTovan::i()->urlType = static_cast<TovanUrl>(5);
    EXPECT_EQ(ConfigTovan::i()->urlUser(), "");
    engine::Log::Capture log;
    Tovan::CreateUesd();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("not an http or https address"); }));
    EXPECT_TRUE(server->Received().empty());
}

TEST_F(TelemetryTest, TheFirstRunFlagClearsOnceTheBackendTookTheLaunchRecord) {
    // A launch whose record failed still counts as the first one next time...
    server->Rule("/levelData", {{"status", 500}});
    // The rule above has no count and so answers one request only. The launch after the restart
    // gets the backend's normal answer.
    Tovan::GameStart();
    WaitForRequests(1, "/levelData");
    // WaitForRequests tells that the server has the request, not that the game has seen the reply.
    // These frames let the 500 come back before the flag is checked.
    StepFor(0.2f);
    EXPECT_TRUE(Data::Instance().isFristTovan());

    // ...the one the backend took is the last first one.
    Restart();
    Tovan::GameStart();
    // The server's list spans the restarts, so the failed record is still got[0] and the new
    // launch's record is got[1].
    auto got = WaitForRequests(2, "/levelData");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(ordered_json::parse(std::string(got[1]["body"]))["passPeo"], 1);
    // Waited for and not checked at once, because the flag clears with the backend's answer, which
    // comes after the request has arrived.
    ASSERT_TRUE(StepUntil([] { return !Data::Instance().isFristTovan(); }));

    // The third launch reads the flag as the second one left it, and its record carries passPeo 0.
    Restart();
    Tovan::GameStart();
    got = WaitForRequests(3, "/levelData");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(ordered_json::parse(std::string(got[2]["body"]))["passPeo"], 0);
}

TEST_F(TelemetryTest, WithoutABackendNothingIsAskedNothingLoggedAndNothingKept) {
    // The shipped record chooses the production backend, which has no address.
    ASSERT_TRUE(OnlineServices::UseBackend(""));
    // The shared client's own counter is compared, because the test server's list would miss a
    // request sent to some other address.
    const std::uint64_t sentBefore = engine::HttpClient::Shared().sentCount();
    engine::Log::Capture log;
    OnlineServices::AddComponents(*Host("Services"));
    Launch();
    Tovan::EntryLevel(3);
    Tovan::PutLevelResult();
    // Long enough for retries to show: with waits of 0.5 and 1 s, a service that had tried would
    // be at its third attempt after 1.5 s.
    StepFor(3.0f);
    EXPECT_EQ(engine::HttpClient::Shared().sentCount(), sentBefore);
    // Lines below Warning are allowed. Only a warning or an error counts as a complaint here.
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    // Unlike with isNeed off, where the records are still made, here there is no record at all.
    EXPECT_EQ(Tovan::m_playerInfo, nullptr);
    EXPECT_FALSE(TovanServer::_isRealNameTag);
    EXPECT_FALSE(NetworkTime::isServerTime);

    // A backend turns every service on.
    ASSERT_TRUE(OnlineServices::UseBackend(server->url()));
    // The services are added afresh on a second host, now that a backend is set.
    OnlineServices::AddComponents(*Host("Services again"));
    Launch();
    ASSERT_TRUE(StepUntil([] {
        return TovanServer::_isRealNameTag && TovanWebConfig::_isRealNameTag &&
               NetworkTime::isServerTime;
    }));
    // Two and not three, because the path leaves out the launch's /user request.
    EXPECT_EQ(WaitForRequests(2, "/levelData").size(), 2u);
    EXPECT_NE(Tovan::m_playerInfo, nullptr);
}

// The operations no moment of the game triggers, against the development backend.
struct LevelDataAnswer {
    // Every call is appended, so a callback that fires twice, or both of them firing, shows up
    // when the list is compared.
    std::vector<std::string> heard;
    void Already() { heard.push_back("already"); }
    void FirstAdd() { heard.push_back("firstAdd"); }
};

TEST_F(TelemetryTest, TheOptionalOperationsReachTheBackend) {
    Tovan::GameLoading();
    StepFor(1.5f);  // game seconds of loading
    // Sends the PUT that closes the loading record, with the time since GameLoading. got[0] is
    // that earlier POST.
    Tovan::GameLoadingEnd();
    Tovan::EnteyGame();
    auto got = WaitForRequests(3, "/levelData");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1]["method"], "PUT");
    const auto end = ordered_json::parse(std::string(got[1]["body"]));
    EXPECT_EQ(KeysOf(got[1]["body"]), kPersonKeys);
    EXPECT_EQ(end["levelId"], -1);
    EXPECT_EQ(end["winflase"], 1);
    EXPECT_EQ(end["winOrflase"], true);
    // 1.5 s of loading is 1500 ms, with 20 ms of room for where the frames fall.
    EXPECT_NEAR(end["gameTime"].get<int>(), 1500, 20);
    EXPECT_EQ(end["passTime"], end["gameTime"]);
    EXPECT_EQ(end["passPeo"], 1);  // a first run
    EXPECT_EQ(got[2]["method"], "POST");
    // Entering the game is reported as level 0, next to -2 and -1 for the launch.
    EXPECT_EQ(ordered_json::parse(std::string(got[2]["body"]))["levelId"], 0);

    // Whether a level's result is on the backend: before and after its result, and when
    // the backend fails.
    const std::string id = Data::Instance().UsedId();
    // Asks and runs frames until an answer is heard. The delegates hold the address of the local
    // answer, so it has to outlive the request. If no answer comes, the returned list is empty and
    // the comparison fails. The extra 0.1 s would reveal a second callback.
    const auto ask = [&](int level) {
        LevelDataAnswer answer;
        Tovan::GetLevelData(std::make_shared<TovinLevelData>(id, level),
                            Tovan::VoidDelegate(&answer, &LevelDataAnswer::Already),
                            Tovan::VoidDelegate(&answer, &LevelDataAnswer::FirstAdd));
        StepUntil([&] { return !answer.heard.empty(); });
        StepFor(0.1f);
        return answer.heard;
    };
    EXPECT_EQ(ask(5), std::vector<std::string>{"firstAdd"});
    Tovan::EntryLevel(5);
    Tovan::PutLevelResult();
    // Three records came from the loading part, so the entry is the fourth and the result the
    // fifth. Asking before the fifth has arrived could still give firstAdd.
    WaitForRequests(5, "/levelData");
    EXPECT_EQ(ask(5), std::vector<std::string>{"already"});
    // Level 6 has no result, which shows that the answer belongs to the level and not only to the
    // user.
    EXPECT_EQ(ask(6), std::vector<std::string>{"firstAdd"});
    // The status decides: the body says true, yet a 500 is reported as firstAdd.
    server->Rule("/levelData/getResult", {{"status", 500}, {"body", "true"}});
    EXPECT_EQ(ask(5), std::vector<std::string>{"firstAdd"});

    const auto asked = server->ReceivedAt("/levelData/getResult");
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0]["method"], "GET");
    EXPECT_EQ(asked[0]["params"]["userId"], id);
    // The key is spelled levleId in the request, and the number arrives as text.
    EXPECT_EQ(asked[0]["params"]["levleId"], "5");
    EXPECT_EQ(asked[0]["headers"]["Content-Type"], "application/json;charset=utf-8");

    // Without a backend nothing is asked and nobody is called.
    ASSERT_TRUE(OnlineServices::UseBackend(""));
    ConfigTovan::i()->urlType = TovanUrl::ProdServer;
    LevelDataAnswer none;
    Tovan::GetLevelData(std::make_shared<TovinLevelData>(id, 5),
                        Tovan::VoidDelegate(&none, &LevelDataAnswer::Already),
                        Tovan::VoidDelegate(&none, &LevelDataAnswer::FirstAdd));
    StepFor(0.3f);
    // A failing backend leads to firstAdd, but a missing one calls neither delegate, so a caller
    // cannot count on being answered.
    EXPECT_TRUE(none.heard.empty());
}

}  // namespace
