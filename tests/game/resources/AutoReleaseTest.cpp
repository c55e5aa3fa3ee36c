// Automatic release: a marked instance uncounts its id when it is destroyed, whatever
// its activation history, and the last one releases the id from the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/ResourcesAutoRelease.h"
#include "game/resources/ResourcesAutoReleaseMark.h"

namespace fs = std::filesystem;

namespace {

// Each test gets two small prefabs on disk, one active and one inactive, and a resource list that
// maps an id to each. The managers and the count table are static and outlive a test, so they are
// emptied both before and after it.
class AutoRelease : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from writing to, or
        // removing, each other's directory.
        root = fs::temp_directory_path() / ("stoneridge-autorelease-" + std::to_string(::getpid()));
        fs::create_directories(root / "Prefabs");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "Prefabs/Awake.json") << R"({"name": "Awake"})";
        std::ofstream(root / "Prefabs/Asleep.json") << R"({"name": "Asleep", "active": false})";
        engine::AssetLoader::SetRoots({root.string()});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ResourcesAutoRelease::m_dicInfo.clear();
        ConfigManager::Instance().ParseResources(
            "{{LoadMode = Resources}}\n"
            "{{type = Prefabs},{id = Awake},{path = /a},{loadPath = Prefabs/Awake},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}\n"
            "{{type = Prefabs},{id = Asleep},{path = /s},{loadPath = Prefabs/Asleep},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}");
    }
    void TearDown() override {
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ResourcesAutoRelease::m_dicInfo.clear();
        fs::remove_all(root);
    }
    fs::path root;
    engine::Application app{"Game"};
};

TEST_F(AutoRelease, EveryDestroyedInstanceUncountsWhateverItsActivationHistory) {
    enum class History { NeverActive, ActiveOnce, Active };
    enum class Ending { Immediate, EndOfFrame, MarkOnly, SceneCleared };
    struct Case {
        const char* what;
        const char* id;
        History history;
        Ending ending;
    };
    // The prefab behind "asleep" has active set to false, so its instances start hidden, while
    // those of "awake" start active.
    const Case cases[] = {
        {"inactive root, destroyed at once", "asleep", History::NeverActive, Ending::Immediate},
        {"inactive root, destroyed at the end of the frame", "asleep", History::NeverActive, Ending::EndOfFrame},
        {"inactive root, only the mark destroyed", "asleep", History::NeverActive, Ending::MarkOnly},
        {"inactive root, scene cleared", "asleep", History::NeverActive, Ending::SceneCleared},
        {"inactive root, activated once then hidden", "asleep", History::ActiveOnce, Ending::Immediate},
        {"active root", "awake", History::Active, Ending::EndOfFrame},
        {"active root, only the mark destroyed", "awake", History::Active, Ending::MarkOnly},
    };
    // One run per case; an ASSERT ends only its own case.
    auto run = [&](const Case& c) {
        // The scene goes first: instances left by a case that stopped early may still uncount as
        // they are destroyed, and clearing the table afterwards removes whatever remains.
        app.scene().Clear();
        ResourcesAutoRelease::m_dicInfo.clear();
        // Two instances separate uncounting from releasing: the count goes 2, 1, 0, and the id may
        // leave the loader only at 0.
        engine::GameObject* first = LoadManager::LoadAutoRelease(c.id);
        engine::GameObject* second = LoadManager::LoadAutoRelease(c.id);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->activeSelf(), c.history == History::Active);
        if (c.history == History::ActiveOnce) {
            for (engine::GameObject* instance : {first, second}) {
                // Both calls happen without a frame between them, so the instance ends hidden but
                // has been active once.
                instance->SetActive(true);
                instance->SetActive(false);
            }
        }
        ASSERT_EQ(ResourcesAutoRelease::Count(c.id), 2);

        auto end = [&](engine::GameObject* instance) {
            switch (c.ending) {
            case Ending::Immediate: engine::DestroyImmediate(instance); break;
            case Ending::EndOfFrame:
                // Destroy only takes effect at the end of the frame, so one frame is run before
                // the count is checked.
                engine::Destroy(instance);
                app.StepFrames(1);
                break;
            // The GameObject stays alive here; the count follows the mark, not the object that
            // carries it.
            case Ending::MarkOnly: engine::DestroyImmediate(instance->GetComponent<ResourcesAutoReleaseMark>()); break;
            // Nothing to do for a single instance, since this ending is handled below for both
            // together.
            case Ending::SceneCleared: break;
            }
        };
        if (c.ending == Ending::SceneCleared) {
            // Both instances go in one call, so there is no moment with a count of 1 to check.
            app.scene().Clear();
        } else {
            end(first);
            EXPECT_EQ(ResourcesAutoRelease::Count(c.id), 1);
            EXPECT_TRUE(LoadManager::IsRegistered(c.id));
            end(second);
        }
        EXPECT_EQ(ResourcesAutoRelease::Count(c.id), 0);
        EXPECT_FALSE(LoadManager::IsRegistered(c.id));  // the last one released the id
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure inside run, whose line numbers are the same
        // for all cases.
        SCOPED_TRACE(c.what);
        run(c);
    }
}

}  // namespace
