// Template instancing and the pool take through the loader: placement and reuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/framework/MyBehaviourLoop.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"

namespace fs = std::filesystem;

namespace {

// Exercises CommonFunction's template calls against real prefab files. The fixture writes JSON
// templates to a temporary folder, points the asset loader at it and enters them in the resource
// table, and the tests then ask for instances by name. PoolPiece counts its creation hook and
// enters itself in the static loop list, so a test can tell a new piece from a reused one. Because
// the pool lists and managers are static and outlive a test, they are reset both before and after
// it.
struct PoolPiece : MyBehaviourLoop<PoolPiece> {
    int awakened = 0;
    void OnCreated() override {
        ++awakened;
        // Entered from the creation hook, so a piece is listed once however often it is reused;
        // the list size then equals the number of pieces made.
        m_loopItems.emplace_back(this);
    }
};

class Instancing : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates name their component by this string, so the type has to be registered
        // before one of them is instanced.
        engine::ComponentRegistry::Instance().Register<PoolPiece>("PoolPiece");
        // The process id in the folder name keeps test programs running at the same time out of
        // each other's files.
        root = fs::temp_directory_path() / ("stoneridge-instancing-" + std::to_string(::getpid()));
        fs::create_directories(root / "Prefabs");
        // The component sits on a child, not on the root, and the root's placement is far from the
        // default, so a missed reset or a placement applied to the wrong object shows up. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is loaded.
        std::ofstream(root / "Prefabs/Piece.json") << R"({"name": "Piece",
            "transform": {"localPosition": [5, 6, 7], "localEulerAngles": [0, 45, 0], "localScale": [3, 3, 3]},
            "children": [{"name": "Body", "components": [{"type": "PoolPiece"}]}]})";
        std::ofstream(root / "Prefabs/Hidden.json") << R"({"name": "Hidden", "active": false})";
        std::ofstream(root / "Prefabs/Bare.json") << R"({"name": "Bare", "children": [{"name": "Part"}]})";
        engine::AssetLoader::SetRoots({root.string()});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        // In each row, loadPath is the file's path below the root without ".json", and id is the
        // name the tests ask for.
        ConfigManager::Instance().ParseResources(
            "{{LoadMode = Resources}}\n"
            "{{type = Prefabs},{id = Piece},{path = /p},{loadPath = Prefabs/Piece},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}\n"
            "{{type = Prefabs},{id = Hidden},{path = /h},{loadPath = Prefabs/Hidden},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}\n"
            "{{type = Prefabs},{id = Bare},{path = /b},{loadPath = Prefabs/Bare},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}");
        LoadManager::AddAllAsset();
        PoolPiece::ResetPool();
        layer = &app.scene().CreateObject("Buildings")->transform();
        // Moved off the origin so that local and world positions differ: a root loaded at (5, 6,
        // 7) that kept its world position under this layer would have local x = -95.
        layer->SetPosition({100, 0, 0});
    }
    void TearDown() override {
        // Runs while the fixture's scene still exists, since app is destroyed only after TearDown.
        PoolPiece::ResetPool();
        ConfigManager::Dispose();
        LoadManager::Dispose();
        fs::remove_all(root);
    }
    // Stands for a city change: the pieces in use go back to the pool first, then `count` are
    // taken, with new ones made only when the pool runs out.
    std::vector<PoolPiece*> LoadCity(int count) {
        PoolPiece::PoolRecycle(0);
        std::vector<PoolPiece*> out;
        for (int i = 0; i < count; ++i) out.push_back(CommonFunction::PushItem("Piece", layer, PoolPiece::m_recycleItem));
        return out;
    }
    engine::Application app{"Game"};
    fs::path root;
    // Not owned here; the object belongs to app's scene.
    engine::Transform* layer = nullptr;
};

TEST_F(Instancing, InstanceUnderAParentHasResetLocalPlacement) {
    // Asked for in lower case although the table says "Piece": the lookup has to ignore case.
    PoolPiece* piece = CommonFunction::InstanceTemplate<PoolPiece>("piece", layer);
    ASSERT_NE(piece, nullptr);
    engine::Transform& root = *piece->transform().parent();
    EXPECT_EQ(root.parent(), layer);
    EXPECT_EQ(root.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(root.localScale(), glm::vec3(1.0f));
    // A quaternion and its negative are the same rotation, hence the absolute value. The
    // template's 45 degree turn left in place would give cos(22.5°), about 0.924.
    EXPECT_NEAR(std::abs(glm::dot(root.localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(piece->awakened, 1);
    EXPECT_EQ(CommonFunction::InstanceTemplate<PoolPiece>("nothing", layer), nullptr);

    // The object form leaves the activity as the template says and can zero the scale.
    engine::GameObject* hidden = CommonFunction::InstanceTemplate("Hidden", layer, true);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform().localScale(), glm::vec3(0.0f));
    engine::GameObject* loose = CommonFunction::InstanceTemplate("Piece");
    EXPECT_EQ(loose->transform().localPosition(), glm::vec3(5, 6, 7));  // as loaded
    // The typed form activates what it made.
    EXPECT_EQ(CommonFunction::InstanceTemplate<engine::Transform>("Hidden", layer)->gameObject().activeSelf(), true);
}

TEST_F(Instancing, CitiesOfFiveThenThreeReuseThroughPushItem) {
    const auto first = LoadCity(5);
    for (PoolPiece* p : first) ASSERT_NE(p, nullptr);
    const auto second = LoadCity(3);
    // Pieces are handed out again in the order they were first made, not last in, first out.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second[i], first[i]);
    // Five recycled less three taken leaves two waiting, while the loop list below still holds all
    // five.
    EXPECT_EQ(PoolPiece::m_recycleItem.size(), 2u);
    EXPECT_EQ(PoolPiece::m_loopItems.size(), 5u);
    for (PoolPiece* p : second) {
        EXPECT_TRUE(p->gameObject().activeInHierarchy());
        // The piece sits on the template's child "Body": its instance root is what is placed.
        engine::Transform* pieceRoot = p->transform().parent();
        ASSERT_NE(pieceRoot, nullptr);
        EXPECT_EQ(pieceRoot->gameObject().name(), "Piece");
        EXPECT_EQ(pieceRoot->parent(), layer);
        EXPECT_EQ(pieceRoot->localPosition(), glm::vec3(0.0f));
    }
    const auto third = LoadCity(6);  // 5 reused, 1 new
    EXPECT_EQ(PoolPiece::m_loopItems.size(), 6u);
    EXPECT_EQ(third[0]->awakened, 1);  // reuse runs no creation hook again
}

TEST_F(Instancing, PushItemPlacesTheInstanceRootWhereverItsComponentSits) {
    std::vector<engine::Ref<PoolPiece>> list;
    PoolPiece* made = CommonFunction::PushItem("Piece", layer, list);
    ASSERT_NE(made, nullptr);
    engine::Transform& body = made->transform();
    engine::Transform* pieceRoot = body.parent();
    ASSERT_NE(pieceRoot, nullptr);
    EXPECT_EQ(pieceRoot->gameObject().name(), "Piece");
    EXPECT_EQ(pieceRoot->parent(), layer);
    ASSERT_EQ(layer->children().size(), 1u);  // no empty root beside the piece

    // Reused after its placement was changed: the root is placed again, the body stays
    // where the instance keeps it.
    pieceRoot->SetLocalPosition({9, 9, 9});
    pieceRoot->SetLocalScale(glm::vec3(2.0f));
    // The body gets an offset of its own, so placing the component's object instead of the
    // instance root would wipe it to zero and fail below.
    body.SetLocalPosition({1, 0, 0});
    list = CommonFunction::Recycle(std::vector<engine::Ref<PoolPiece>>{made});
    EXPECT_EQ(CommonFunction::PushItem("Piece", layer, list), made);
    EXPECT_EQ(body.parent(), pieceRoot);
    EXPECT_EQ(pieceRoot->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(pieceRoot->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(body.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(made->gameObject().activeInHierarchy());

    // Reused from under another node: the whole instance moves, the other node stays.
    engine::Transform& other = app.scene().CreateObject("Obstacles")->transform();
    pieceRoot->SetParent(&other, false);
    list = CommonFunction::Recycle(std::vector<engine::Ref<PoolPiece>>{made});
    EXPECT_EQ(CommonFunction::PushItem("Piece", layer, list), made);
    EXPECT_EQ(body.parent(), pieceRoot);
    EXPECT_EQ(pieceRoot->parent(), layer);
    EXPECT_TRUE(other.children().empty());
    EXPECT_EQ(other.parent(), nullptr);
    EXPECT_EQ(layer->children().size(), 1u);
}

TEST_F(Instancing, InactiveParentStillGivesTheComponent) {
    layer->gameObject().SetActive(false);
    PoolPiece* piece = CommonFunction::InstanceTemplate<PoolPiece>("Piece", layer);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent()->parent(), layer);
    EXPECT_EQ(piece->awakened, 0);  // the instance waits for its parent, as any object does

    std::vector<engine::Ref<PoolPiece>> list;
    PoolPiece* pushed = CommonFunction::PushItem("Piece", layer, list);
    ASSERT_NE(pushed, nullptr);
    // This list starts empty and is separate from the first call, so a second instance has to be
    // made.
    EXPECT_NE(pushed, piece);
    EXPECT_EQ(layer->children().size(), 2u);  // both instances, each reachable through its piece
    // Activating the layer runs the creation hook that both instances were holding back, once for
    // each.
    layer->gameObject().SetActive(true);
    EXPECT_EQ(piece->awakened, 1);
    EXPECT_EQ(pushed->awakened, 1);
}

TEST_F(Instancing, TemplateWithoutTheComponentLeavesNoInstance) {
    const std::size_t before = app.scene().objectCount();
    engine::Log::Capture capture;
    EXPECT_EQ(CommonFunction::InstanceTemplate<PoolPiece>("Bare", layer), nullptr);
    std::vector<engine::Ref<PoolPiece>> list;
    // With no parent, a leftover instance would not be under the layer, so only the scene's object
    // count below can reveal it.
    EXPECT_EQ(CommonFunction::PushItem("Bare", nullptr, list), nullptr);
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(app.scene().objectCount(), before);
    EXPECT_TRUE(capture.Contains("Bare"));
}

TEST_F(Instancing, GetItemReusesByIndex) {
    std::vector<engine::Ref<PoolPiece>> list;
    PoolPiece* a = CommonFunction::GetItem("Piece", layer, 0, list);
    EXPECT_EQ(CommonFunction::GetItem("Piece", layer, 0, list), a);
    CommonFunction::GetItem("Piece", layer, 5, list);
    // Index 5 is past the end of a list of one, and the call appends a single piece rather than
    // filling the gap: the size is 2, not 6.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(Instancing, InstanceTemplateCacheReusesTheLiveInstanceOfAName) {
    // The cache is static and keyed by name, so entries from another test's scene must not be
    // found here; it is cleared again at the end for the same reason.
    CommonFunction::InstanceCache.clear();
    engine::GameObject* other = app.scene().CreateObject("Other", layer);
    struct Step {
        const char* name;
        bool destroyFirst;  // the cached instance is gone before this call
        bool cached;
    };
    PoolPiece* first = nullptr;
    // The steps in turn: made new, returned from the cache, made again after the cached one was
    // destroyed, then an unknown name twice, to show that a failure is not remembered.
    for (Step step : {Step{"Piece", false, false}, Step{"Piece", false, true}, Step{"Piece", true, false},
                      Step{"Nothing", false, false}, Step{"Nothing", false, false}}) {
        if (step.destroyFirst) {
            // Destroys the whole instance from its root while the cache still has an entry for the
            // name, so the next call must notice that the entry is dead.
            engine::DestroyImmediate(&first->transform().parent()->gameObject());
            first = nullptr;
        }
        // The flag is passed in as the opposite of the expected answer, so the check after the
        // call passes only if the call really wrote it.
        bool isCacheTemplate = !step.cached;
        PoolPiece* piece = CommonFunction::InstanceTemplateCache<PoolPiece>(step.name, layer, isCacheTemplate);
        EXPECT_EQ(isCacheTemplate, step.cached) << step.name;
        if (std::string(step.name) == "Nothing") {
            EXPECT_EQ(piece, nullptr);
            EXPECT_FALSE(CommonFunction::InstanceCache.count("Nothing"));
            continue;
        }
        ASSERT_NE(piece, nullptr);
        if (step.cached) {
            EXPECT_EQ(piece, first);
            // Its own object went last among its siblings and stayed active.
            EXPECT_EQ(&piece->transform(), piece->transform().parent()->children().back());
            EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        }
        first = piece;
        other->transform().SetAsLastSibling();
    }
    CommonFunction::InstanceCache.clear();
}

}  // namespace
