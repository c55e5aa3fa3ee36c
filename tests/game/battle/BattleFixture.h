// BattleFixture: a headless game with the start scene's layers, the scheduler's host,
// the shipped configuration and tables, and the test templates and levels of
// tests/game/battle/fixtures (registered over the shipped catalogue, so the rules are
// tested whatever the shipped models look like). Cities are written in JSON inline;
// frames are driven with fixed deltas.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "game/battle/BattleComponents.h"
#include "tests/game/battle/GameProcessState.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemObstacles.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/ItemProgress.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderMaterials.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace battletest {

namespace fs = std::filesystem;

// Puts the process-wide engine and game state into a known condition before a test and clears it
// again afterwards, because the singletons used here outlive a single test. A test describes its
// city as text with B and Buildings, hands it to Load, and moves time on with Step or Run. It then
// reads the outcome through Building, Info, LinkOf and Targets, which look everything up by
// building id in the shared Data instance. A derived fixture has to run this SetUp before its own
// work, since app is null until then.
class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        // A fixed seed makes random draws repeat from run to run, so expected results can be
        // exact.
        engine::Random::InitState(1234);
        engine::Screen::Reset();
        engine::Device::Reset();
        engine::AssetLoader::SetRoots(
            {STONERIDGE_BATTLE_FIXTURES, STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        gametest::ResetGameProcessState();

        GameRegistry::RegisterAll();
        BattleComponents::Register();
        ConfigManager::Instance().LoadResourcesTxt();
        // Must follow the shipped catalogue: the fixture lines are laid over the entries already
        // loaded.
        ConfigManager::Instance().ParseResources(FixtureCatalogue());
        LoadManager::AddAllAsset();

        app = std::make_unique<engine::Application>("Game");
        engine::GameObject* host = app->scene().CreateObject("DelayFunction");
        host->AddComponent<DelayFunction>();
        LayerControl::Static_CreateLayers();

        // The figures, parts and effects of every team are the test templates.
        ConfigBuilding* building = ConfigBuilding::i();
        // assign replaces the whole list with six equal entries, so indices 0 to 5 all give the
        // same template.
        building->m_XiaoBingName.assign(6, "FBX_Xiaobing");
        building->m_EffectBall.assign(6, "BALL");
        building->m_EffectBox.assign(6, "BOX");
        ConfigOther* other = ConfigOther::i();
        other->m_Modle = "FBX_Xiaobing";
        other->m_Attack = "FBX_Weapon1";
        other->m_Defence = "FBX_Shield1";
    }

    void TearDown() override {
        // The scene goes first, while the process-wide state its objects may still refer to is in
        // place.
        app.reset();
        engine::Screen::Reset();
        gametest::ResetGameProcessState();
        engine::AssetLoader::SetRoots({});
    }

    static void ResetRecords() { gametest::ResetRecords(); }

    // Catalogue lines for every fixture file (ids as the pipeline makes them), and the
    // fixture level-path table in place of the shipped one.
    static std::string FixtureCatalogue() {
        // The header has no line break of its own; each entry below begins with one, so the text
        // ends without an empty line.
        std::string text = "{{LoadMode = Resources}}";
        const fs::path root = STONERIDGE_BATTLE_FIXTURES;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const fs::path rel = fs::relative(entry.path(), root);
            // The first path component becomes the type, so a fixture has to lie inside a type
            // folder. For example, A/B/C.json gives type A, id C, loadPath A/B/C and bundle name
            // B.
            const std::string type = rel.begin()->string();
            std::string loadPath = (rel.parent_path() / rel.stem()).generic_string();
            std::string id = rel.stem().string();
            // Only the id changes; path and loadPath keep the fixture's real file name, so the
            // table's usual id leads to this file.
            if (id == "LevelPathFixture") id = "LevelPath";
            text += "\n{{type = " + type + "},{id = " + id + "},{path = /" + rel.generic_string() +
                    "},{loadPath = " + loadPath + "},{size = 1},{version = 0},{AssetBundleName = " +
                    rel.parent_path().filename().string() + "},{atlas = }}";
        }
        return text;
    }

    // --- driving ------------------------------------------------------------------------
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { app->StepFrames(frames, dt); }
    // Frames of `dt` until `seconds` of game time have passed.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 59.9999 still gives
        // 60. The time run is therefore a multiple of dt: 0.055 s at 0.02 s gives 3 frames, or
        // 0.06 s.
        Step(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    // --- cities -------------------------------------------------------------------------
    // A city from JSON: {"m_Buildings": [...], ...}; fails the test when unreadable.
    static std::shared_ptr<CityInfo> City(const std::string& json,
                                          const std::string& name = "Test") {
        // Malformed JSON throws from parse, while well-formed text that makes no city fails the
        // expectation and yields null. EXPECT is used because ASSERT cannot return from a function
        // with a result.
        auto city = CityInfo::FromJson(nlohmann::json::parse(json), name);
        EXPECT_TRUE(city.has_value()) << city.error();
        return city.has_value() ? *city : nullptr;
    }
    // One building entry.
    static std::string B(int id, int team, int score, int max = 100, float x = 0, float z = 0,
                         int type = 0) {
        // The score comes before the maximum in the parameters, and the height is fixed at 0, so
        // only x and z place the building.
        return "{\"id\": " + std::to_string(id) + ", \"team\": " + std::to_string(team) +
               ", \"type\": " + std::to_string(type) +
               ", \"startScore\": " + std::to_string(score) +
               ", \"maxScore\": " + std::to_string(max) +
               ", \"isMystery\": false, \"isFlying\": false, \"m_Pos\": [" + std::to_string(x) +
               ", 0, " + std::to_string(z) + "]}";
    }
    static std::string Buildings(const std::vector<std::string>& entries,
                                 const std::string& rest = "") {
        std::string s = "{\"m_Buildings\": [";
        // The separator goes before every entry but the first. `rest` is raw JSON members without
        // a leading comma: entries a and b with rest r give {"m_Buildings": [a, b], r}.
        for (std::size_t i = 0; i < entries.size(); ++i) s += (i ? ", " : "") + entries[i];
        return s + "]" + (rest.empty() ? "" : ", " + rest) + "}";
    }
    bool Load(const std::string& json, int level = 1) {
        return CityFun::LoadingCity(City(json), level);
    }

    static Data& data() { return Data::Instance(); }
    static ItemBuilding* Building(int id) { return Data::Instance().GetBuildingsById(id); }
    static BuildingInfo& Info(int id) {
        ItemBuilding* b = Building(id);
        // An unknown id ends the test with a readable message instead of a null dereference.
        if (!b) throw std::runtime_error("no building " + std::to_string(id));
        return *b->info();
    }
    // Direction matters: the link is looked up among those held by `from`, which must exist or
    // Info throws.
    static ItemPitchLink* LinkOf(int from, int to) { return Info(from).GetLink(Building(to)); }
    static std::vector<int> Targets(int id) {
        std::vector<int> out;
        // Ids keep the order of LinkItem, so tests comparing whole vectors also check that order.
        // Empty references are skipped.
        for (const auto& ref : Info(id).LinkItem)
            if (ref) out.push_back(ref->info()->id);
        return out;
    }
    // Scene objects under a layer whose name is `name`, active or not.
    static int CountUnder(const engine::Ref<engine::Transform>& layer, std::string_view name) {
        int n = 0;
        if (!layer) return 0;
        // Only direct children are looked at. Objects queued for destruction are still attached
        // but no longer count, so a test need not step another frame first.
        for (const engine::Transform* child : layer->children())
            if (child->gameObject().name() == name && !child->gameObject().IsDestroyQueued()) ++n;
        return n;
    }

    std::unique_ptr<engine::Application> app;
};

}  // namespace battletest
