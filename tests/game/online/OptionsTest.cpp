// The online layer's command-line option and environment variable: one backend for every
// service.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/online/ConfigTovan.h"
#include "game/online/OnlineServices.h"
#include "game/resources/LoadVo.h"

namespace {

// The cases pass options to OnlineServices::TakeOptions and read the result back through
// ConfigTovan and LoadVo, whose state outlives a single test. The environment variable is removed
// before and after each case and the statics are reset afterwards, so a backend chosen by one case
// does not reach the next.
class BackendOption : public ::testing::Test {
  protected:
    void SetUp() override { unsetenv(OnlineServices::kBackendEnv); }
    void TearDown() override {
        unsetenv(OnlineServices::kBackendEnv);
        OnlineServices::ResetForTests();
        LoadVo::ResetForTests();
    }
};

TEST_F(BackendOption, TheFlagIsTakenAndEveryServiceFollowsIt) {
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> rest;
        std::string backend;
    } cases[] = {
        {{"--level", "3", "--backend", "http://127.0.0.1:8765"},
         {"--level", "3"},
         "http://127.0.0.1:8765/"},
        {{"--backend=https://qa.example/api/"}, {}, "https://qa.example/api/"},
        {{"--level", "2"}, {"--level", "2"}, ""},
    };
    // The reset gives each row a start without an override, which the last row depends on: it
    // passes no flag and expects an empty one.
    for (const auto& c : cases) {
        OnlineServices::ResetForTests();
        auto rest = OnlineServices::TakeOptions(c.options);
        ASSERT_TRUE(rest) << rest.error();
        EXPECT_EQ(*rest, c.rest);
        EXPECT_EQ(ConfigTovan::BackendOverride(), c.backend);
        if (!c.backend.empty()) {
            EXPECT_EQ(LoadVo::ServerURL, c.backend + "packs/");
            ConfigTovan config;
            config.urlType = TovanUrl::DevServer;
            EXPECT_EQ(config.urlUser(), c.backend + "user");
            EXPECT_EQ(
                config.WebConfigFor("IsRealName"),
                c.backend +
                    "SerConfig/"
                    "getSerConfigByName?CName=IsRealName&region=&chaanel=&GameName=StoneRidge");
        }
    }
}

TEST_F(BackendOption, TheEnvironmentVariableServesWhenTheFlagIsAbsent) {
    setenv(OnlineServices::kBackendEnv, "http://10.0.0.5:9000", 1);
    ASSERT_TRUE(OnlineServices::TakeOptions({}));
    EXPECT_EQ(ConfigTovan::BackendOverride(), "http://10.0.0.5:9000/");
    // The variable is still set during this second call, which is what makes it a test of
    // precedence.
    ASSERT_TRUE(OnlineServices::TakeOptions({"--backend", "http://127.0.0.1:1"}));
    EXPECT_EQ(ConfigTovan::BackendOverride(), "http://127.0.0.1:1/");  // the flag wins
}

TEST_F(BackendOption, AMissingOrForeignAddressIsRefused) {
    // There is no reset between rows, so each refusal must itself leave the override empty.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--backend"},
          std::vector<std::string>{"--backend", "ftp://host/"},
          std::vector<std::string>{"--backend=/etc"}}) {
        auto rest = OnlineServices::TakeOptions(options);
        EXPECT_FALSE(rest) << options.back();
        EXPECT_EQ(ConfigTovan::BackendOverride(), "");
    }
}

TEST_F(BackendOption, WithoutAnOverrideTheRecordChoosesTheBackend) {
    ConfigTovan config;
    config.m_DevServerUrl = "http://dev.example";
    config.m_ProdServerUrl = "http://prod.example/";
    config.urlType = TovanUrl::DevServer;
    EXPECT_EQ(config.urlLevelData(), "http://dev.example/levelData");
    config.urlType = TovanUrl::ProdServer;
    EXPECT_EQ(config.urlGetLevelData(), "http://prod.example/levelData/getResult");
    EXPECT_EQ(config.urlGetUser(), "http://prod.example/user/getResult");
    // The space and the ampersand must be escaped; a raw "&" would end the GameName value and
    // begin another query parameter.
    config.gameName = "Stone Ridge&Co";
    EXPECT_EQ(config.WebConfigFor("a b"),
              "http://prod.example/SerConfig/"
              "getSerConfigByName?CName=a%20b&region=&chaanel=&GameName=Stone%20Ridge%26Co");
    // With this urlType the whole URL is expected to be empty, not a bare path such as "user".
    config.urlType = static_cast<TovanUrl>(7);
    EXPECT_EQ(config.urlUser(), "");
    EXPECT_EQ(config.WebConfig(), "");
}

}  // namespace
