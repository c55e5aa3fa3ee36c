// Template instancing and the pool take through the loader: placement and reuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/Application.h"
#include "game/framework/MyBehaviourLoop.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/util/CommonFunction.h"

namespace fs = std::filesystem;

namespace {

struct PoolPiece : MyBehaviourLoop<PoolPiece> {
    int awakened = 0;
    void OnCreated() override {
        ++awakened;
        m_loopItems.emplace_back(this);
    }
};

class Instancing : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Instance().Register<PoolPiece>("PoolPiece");
        root = fs::temp_directory_path() / ("stoneridge-instancing-" + std::to_string(::getpid()));
        fs::create_directories(root / "Prefabs");
        std::ofstream(root / "Prefabs/Piece.json") << R"({"name": "Piece",
            "transform": {"localPosition": [5, 6, 7], "localEulerAngles": [0, 45, 0], "localScale": [3, 3, 3]},
            "children": [{"name": "Body", "components": [{"type": "PoolPiece"}]}]})";
        std::ofstream(root / "Prefabs/Hidden.json") << R"({"name": "Hidden", "active": false})";
        engine::AssetLoader::SetRoots({root.string()});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ConfigManager::Instance().ParseResources(
            "{{LoadMode = Resources}}\n"
            "{{type = Prefabs},{id = Piece},{path = /p},{loadPath = Prefabs/Piece},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}\n"
            "{{type = Prefabs},{id = Hidden},{path = /h},{loadPath = Prefabs/Hidden},{size = 1},{version = 0},{AssetBundleName = Prefabs},{atlas = }}");
        LoadManager::AddAllAsset();
        PoolPiece::ResetPool();
        layer = &app.scene().CreateObject("Buildings")->transform();
        layer->SetPosition({100, 0, 0});
    }
    void TearDown() override {
        PoolPiece::ResetPool();
        ConfigManager::Dispose();
        LoadManager::Dispose();
        fs::remove_all(root);
    }
    std::vector<PoolPiece*> LoadCity(int count) {
        PoolPiece::PoolRecycle(0);
        std::vector<PoolPiece*> out;
        for (int i = 0; i < count; ++i) out.push_back(CommonFunction::PushItem("Piece", layer, PoolPiece::m_recycleItem));
        return out;
    }
    engine::Application app{"Game"};
    fs::path root;
    engine::Transform* layer = nullptr;
};

TEST_F(Instancing, InstanceUnderAParentHasResetLocalPlacement) {
    PoolPiece* piece = CommonFunction::InstanceTemplate<PoolPiece>("piece", layer);
    ASSERT_NE(piece, nullptr);
    engine::Transform& root = *piece->transform().parent();
    EXPECT_EQ(root.parent(), layer);
    EXPECT_EQ(root.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(root.localScale(), glm::vec3(1.0f));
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
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second[i], first[i]);
    EXPECT_EQ(PoolPiece::m_recycleItem.size(), 2u);
    EXPECT_EQ(PoolPiece::m_loopItems.size(), 5u);
    for (PoolPiece* p : second) {
        EXPECT_TRUE(p->gameObject().activeInHierarchy());
        EXPECT_EQ(p->transform().parent(), layer);
        EXPECT_EQ(p->transform().localPosition(), glm::vec3(0.0f));
    }
    const auto third = LoadCity(6);  // 5 reused, 1 new
    EXPECT_EQ(PoolPiece::m_loopItems.size(), 6u);
    EXPECT_EQ(third[0]->awakened, 1);  // reuse runs no creation hook again
}

TEST_F(Instancing, GetItemReusesByIndex) {
    std::vector<engine::Ref<PoolPiece>> list;
    PoolPiece* a = CommonFunction::GetItem("Piece", layer, 0, list);
    EXPECT_EQ(CommonFunction::GetItem("Piece", layer, 0, list), a);
    CommonFunction::GetItem("Piece", layer, 5, list);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
