// OnlineFixture: a headless game with the shipped catalogue and configuration, the
// scheduler's host, the online services installed, and a development backend of the
// test's own on a loopback port that every service is pointed at (as --backend does).
// Frames step with explicit deltas; StepUntil also lets real time pass, which answers
// over the network need.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Data.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/online/ConfigTovan.h"
#include "game/online/OnlineServices.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/LoadVo.h"
#include "game/resources/config/ConfigDev.h"
#include "tests/support/DevServerProcess.h"

namespace onlinetest {

using namespace std::chrono_literals;

class OnlineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Screen::Reset();
        engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ConfigTovan::ResetForTests();
        ConfigDev::ResetForTests();
        DispathMethod::ResetForTests();
        BattleHooks::Reset();
        Data::Dispose();
        LocalData::DeleteAll();
        // What the services keep in the data folder, from an earlier case of this process.
        for (const char* kept : {"Packs", "LocalAssetBundleVersion.txt", "AttributionEvents.jsonl"})
            std::filesystem::remove_all(engine::Paths::DataFolder() + "/" + kept);
        LayerControl::ResetLayers();
        LoadVo::ResetForTests();
        OnlineServices::ResetForTests();
        GameRegistry::RegisterAll();
        ConfigManager::Instance().LoadResourcesTxt();
        LoadManager::AddAllAsset();

        app = std::make_unique<engine::Application>("Game");
        app->scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
        OnlineServices::Install(*app);
        root = engine::Paths::DataFolder() + "/devserver-" + std::to_string(++s_servers);
        server = std::make_unique<testsupport::DevServerProcess>(root);
        ASSERT_TRUE(server->running()) << "the development backend did not start";
        ASSERT_TRUE(OnlineServices::UseBackend(server->url()));
    }
    void TearDown() override {
        OnlineServices::ResetForTests();
        app.reset();
        server.reset();
    }

    // A new run of the game: caches gone, the store as it was.
    static void Restart() {
        LocalData::ResetCaches();
        engine::KeyValueStore::ResetShared();
    }

    // Steps frames of `dt` until `done` holds or `limit` of real time passed.
    template <class F>
    bool StepUntil(F done, std::chrono::milliseconds limit = 10000ms, float dt = 1.0f / 60.0f) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step(dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Steps frames for `seconds` of unscaled time, letting a little real time pass too.
    void StepFor(float seconds, float dt = 1.0f / 60.0f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
            app->Step(dt);
            std::this_thread::sleep_for(200us);
        }
    }
    // Steps until the backend has received `count` requests to `path` (all paths when
    // empty) and returns them.
    nlohmann::json WaitForRequests(std::size_t count, const std::string& path = {},
                                   std::chrono::milliseconds limit = 10000ms) {
        nlohmann::json got = nlohmann::json::array();
        StepUntil(
            [&] {
                got = path.empty() ? server->Received() : server->ReceivedAt(path);
                return got.size() >= count;
            },
            limit);
        return got;
    }
    engine::GameObject* Host(const std::string& name = "Online") {
        return app->scene().CreateObject(name);
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<testsupport::DevServerProcess> server;
    std::string root;
    static inline int s_servers = 0;
};

}  // namespace onlinetest
