// The start-up registrations and the start scene's layer nodes, instanced through the
// real catalogue: the class-wide layers, the interface roots, full-screen interface
// layers on any screen, and templates naming sprites, materials and fonts by id.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"
#include "game/framework/UGUIConsole.h"
#include "game/framework/UICanvas.h"
#include "game/framework/UIManager.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/GameRegistry.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderFonts.h"
#include "game/resources/RenderMaterials.h"

namespace {

// The managers, material and font caches and layer slots are static and outlive a test, so they
// are cleared both before and after each one. The application is a member: it exists before SetUp
// and is destroyed only after TearDown.
class GameRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The real resource and catalogue folders, set ahead of everything below that loads from
        // them.
        engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        UIManager::Dispose();
        RenderMaterials::ResetForTests();
        RenderFonts::ResetForTests();
        LayerControl::ResetLayers();
        // The launcher's order: registrations first, so every template the catalogue
        // loads finds its component types.
        GameRegistry::RegisterAll();
        ConfigManager::Instance().InitConfigManager();
        LoadManager::AddAllAsset();
    }
    void TearDown() override {
        // Takes away the resolvers but not the component types, which stay registered for whatever
        // runs next in the process.
        GameRegistry::RemoveAssetResolvers();
        LayerControl::ResetLayers();
        UIManager::Dispose();
        ConfigManager::Dispose();
        LoadManager::Dispose();
        RenderMaterials::ResetForTests();
        RenderFonts::ResetForTests();
        // The screen size is global too, and InterfaceLayersCoverTheWholeScreen changes it.
        engine::Screen::Reset();
        engine::AssetLoader::SetRoots({});
    }
    engine::Application app{"Game"};
};

TEST_F(GameRoot, RegisterAllPutsBackEveryRegistrationAndResolver) {
    auto& registry = engine::ComponentRegistry::Instance();
    // SetUp has already called RegisterAll once. Two types and the resolvers are removed so that
    // the second call has something to put back, which a registration that runs only once per
    // process would not do.
    registry.Unregister("Image");
    registry.Unregister("LayerControl");
    GameRegistry::RemoveAssetResolvers();
    // Confirms that the removal took effect. Otherwise the checks after RegisterAll would pass
    // without it having done anything.
    EXPECT_FALSE(registry.Find("Image"));
    EXPECT_FALSE(registry.HasAssetResolver(engine::AssetRefKind::Sprite));
    GameRegistry::RegisterAll();
    // Types that were never removed are checked as well: registering them a second time must leave
    // them findable.
    for (const char* type : {"Image", "LayerControl", "DestoryManager", "UICanvas", "MeshRenderer", "Canvas"})
        EXPECT_TRUE(registry.Find(type)) << type;
    EXPECT_TRUE(registry.HasAssetResolver(engine::AssetRefKind::Sprite));
    EXPECT_TRUE(registry.HasAssetResolver(engine::AssetRefKind::Material));
    EXPECT_TRUE(registry.HasAssetResolver(engine::AssetRefKind::Font));
    EXPECT_TRUE(registry.HasAssetResolver(engine::AssetRefKind::AudioClip));
}

TEST_F(GameRoot, PublishesEveryLayerAndTheInterfaceRoots) {
    engine::GameObject* root = LoadManager::Load("GameRoot");
    ASSERT_NE(root, nullptr);
    // These eight belong under the canvas and need a RectTransform. Any other slot sits directly
    // under GameRoot with a plain Transform. Tips, for example, must be at GameRoot/UI
    // Root/Canvas/Tips.
    const std::set<std::string> interfaceLayers{"BackGround", "LayerWindowUI", "LayerGuide", "BuildDes",
                                                "Tips",       "Shield",        "Loading",    "UIEffect"};
    for (const auto& slot : LayerControl::Layers()) {
        // A slot points to a shared reference that is empty until its node is loaded, so it is
        // tested before the double dereference below.
        ASSERT_TRUE(*slot.shared) << slot.name;
        const engine::Transform& node = **slot.shared;
        const bool ui = interfaceLayers.count(slot.name) != 0;
        EXPECT_EQ(node.gameObject().Path(), std::string(ui ? "GameRoot/UI Root/Canvas/" : "GameRoot/") + slot.name);
        EXPECT_EQ(dynamic_cast<const engine::RectTransform*>(&node) != nullptr, ui) << slot.name;
        EXPECT_TRUE(node.gameObject().activeInHierarchy()) << slot.name;
    }

    engine::GameObject* uiRoot = app.scene().FindPath("GameRoot/UI Root");
    engine::GameObject* canvas = app.scene().FindPath("GameRoot/UI Root/Canvas");
    ASSERT_TRUE(uiRoot && canvas);
    // The managers must hold the very nodes that the scene finds by path, so pointers are compared
    // and not names.
    EXPECT_EQ(UIManager::Instance().UIRoot(), &uiRoot->transform());
    EXPECT_EQ(UIManager::Instance().Canvas(), &canvas->transform());
    EXPECT_EQ(UIManager::Instance().FindRootObject(), canvas);
    EXPECT_EQ(UICanvas::instance(), canvas->GetComponent<UICanvas>());
    ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    ASSERT_NE(canvas->GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(canvas->GetComponent<engine::CanvasScaler>()->referenceResolution.x, 1080.0f);
    EXPECT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0.0f);

    // Siblings draw in order: each layer above the ones before it.
    const char* drawOrder[] = {"BackGround", "BuildDes", "LayerWindowUI", "LayerGuide",
                               "UIEffect",   "Tips",     "Shield",        "Loading"};
    const auto& children = canvas->transform().children();
    // The equal count keeps the index within drawOrder and also rules out an extra child of the
    // canvas.
    ASSERT_EQ(children.size(), std::size(drawOrder));
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->gameObject().name(), drawOrder[i]);
}

TEST_F(GameRoot, TheReporterShowsTheGamesLogLines) {
    engine::GameObject* reporter = LoadManager::Load("Reporter");
    ASSERT_NE(reporter, nullptr);
    engine::GameObject* label = app.scene().FindPath("Reporter/Backdrop/Label");
    ASSERT_NE(label, nullptr);
    // Turned on before LogGreen, which goes through MyDebug. The error below is written straight
    // to the engine's log, and the label has to show both.
    MyDebug::SetSwitch([] { return true; });
    MyDebug::LogGreen("city 4 loaded");
    engine::Log::Error("level file refused");
    // The label is read after one frame, which gives the reporter its turn to update the text.
    app.Step(1.0f / 60.0f);
    // Each line is preceded by a line break and its number, counted from 0, so the text starts
    // with an empty line. The exact match also means that no other line has reached the reporter.
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(),
              "\n0 : <color=#00ff00>city 4 loaded</color>\n1 : level file refused");
    // Withdraws the test's own switch, which would otherwise stay in force for the tests that
    // follow.
    MyDebug::SetSwitch(nullptr);
    // Destroyed at once and not at the end of a frame, so the instance can be checked on the next
    // line.
    engine::DestroyImmediate(reporter);
    EXPECT_EQ(UGUIConsole::Instance(), nullptr);
}

TEST_F(GameRoot, InterfaceLayersCoverTheWholeScreen) {
    ASSERT_NE(LoadManager::Load("GameRoot"), nullptr);
    struct Size {
        int w, h;
    };
    // The reference size, half of it in the same shape, a taller screen and a wider one. For
    // 720x1600 the scale is min(0.667, 0.833) = 0.667, set by the width. For 1200x1600 it is
    // min(1.111, 0.833) = 0.833, set by the height.
    for (Size s : {Size{1080, 1920}, Size{540, 960}, Size{720, 1600}, Size{1200, 1600}}) {
        // The root was loaded once, before the loop, so the layers have to follow a change of size
        // while they are live.
        engine::Screen::SetSize(s.w, s.h);
        for (engine::Transform* node : {LayerControl::BackGround.get(), LayerControl::LayerWindowUI.get(),
                                        LayerControl::LayerGuide.get(), LayerControl::BuildDes.get(),
                                        LayerControl::Tips.get(), LayerControl::Shield.get(),
                                        LayerControl::Loading.get(), LayerControl::UIEffect.get()}) {
            ASSERT_NE(node, nullptr);
            // The cast is unchecked. It holds because these layers are RectTransforms, which
            // PublishesEveryLayerAndTheInterfaceRoots establishes with a dynamic_cast.
            const engine::ScreenRect r = static_cast<engine::RectTransform*>(node)->GetScreenRect();
            const std::string what = node->gameObject().name() + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
            // The rectangle is in screen pixels: it starts at the origin and has the size of the
            // screen, whatever the canvas scale is.
            EXPECT_NEAR(r.min.x, 0.0f, 1e-3f) << what;
            EXPECT_NEAR(r.min.y, 0.0f, 1e-3f) << what;
            EXPECT_NEAR(r.size.x, float(s.w), 1e-3f) << what;
            EXPECT_NEAR(r.size.y, float(s.h), 1e-3f) << what;
            // The whole 1080 x 1920 reference fits: 1080 units span the width of a 9:16 or
            // taller screen, 1920 the height of a wider one.
            EXPECT_NEAR(r.scale, std::min(float(s.w) / 1080.0f, float(s.h) / 1920.0f), 1e-4f) << what;
        }
    }
}

TEST_F(GameRoot, TemplatesNameSpritesMaterialsAndFontsByResourceId) {
    // The template is written here, but the ids in it are looked up in the real catalogue. Ghost
    // names a picture that does not exist, and building_t1 differs from the catalogue's spelling
    // in its case.
    auto t = engine::Template::FromJson("Prefabs/Badge", "Badge.json", nlohmann::json::parse(R"({
        "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "building_t1"}}],
        "children": [
          {"name": "Icon", "rect": {}, "components": [{"type": "Image", "fields": {"sprite": "Color_white", "material": "UI_Gray"}}]},
          {"name": "Ghost", "rect": {}, "components": [{"type": "Image", "fields": {"sprite": "NoSuchPicture"}}]},
          {"name": "Label", "rect": {}, "components": [{"type": "Text", "fields": {"font": "MicroHei", "text": "关卡12"}}]}
        ]})"));
    ASSERT_TRUE(t) << t.error();
    // Started after the parse, so the lines counted below come from the instancing alone.
    engine::Log::Capture capture;
    engine::GameObject* badge = (*t)->Instantiate();
    ASSERT_NE(badge, nullptr);
    // Materials are the shared render materials of their resources (any letter case).
    EXPECT_EQ(badge->GetComponent<engine::MeshRenderer>()->material(), RenderMaterials::Get("Building_T1"));
    auto* icon = app.scene().FindPath("Badge/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite, nullptr);
    // The same sprite object that LoadManager hands out, not a second copy of the picture.
    EXPECT_EQ(icon->sprite, LoadManager::LoadSprite("Color_white")->sprite());
    EXPECT_EQ(icon->sprite->size(), glm::vec2(4, 4));
    ASSERT_NE(icon->material, nullptr);
    // UI_Gray reaches an Image as its grayscale state, not only as a material pointer.
    EXPECT_TRUE(icon->grayscale());
    auto* label = app.scene().FindPath("Badge/Label")->GetComponent<engine::Text>();
    ASSERT_NE(label->font(), nullptr);
    EXPECT_NE(label->font()->path().find("wqy-microhei"), std::string::npos) << label->font()->path();
    // An id the catalogue does not have: one line naming the template and the id.
    EXPECT_EQ(app.scene().FindPath("Badge/Ghost")->GetComponent<engine::Image>()->sprite, nullptr);
    EXPECT_EQ(capture.Count("template \"Prefabs/Badge\": sprite \"NoSuchPicture\" is not a known resource"), 1u);
    // The single line is the one about Ghost, so the ids that were found logged nothing.
    EXPECT_EQ(capture.lines().size(), 1u);

    // Without the game's resolvers the fields stay empty and say why.
    GameRegistry::RemoveAssetResolvers();
    capture.Clear();
    // The same parsed template is used again: ids are resolved at each instancing and not kept
    // from the parse, so removing the resolvers affects it.
    engine::GameObject* bare = (*t)->Instantiate();
    // Reached through the returned object, because two trees named Badge now stand in the scene
    // and a path could lead to the first. Child 0 is Icon.
    EXPECT_EQ(bare->transform().children()[0]->gameObject().GetComponent<engine::Image>()->sprite, nullptr);
    EXPECT_EQ(capture.Count("sprite \"Color_white\" cannot be resolved: no resolver"), 1u);
    EXPECT_EQ(capture.Count("font \"MicroHei\" cannot be resolved: no resolver"), 1u);
}

TEST_F(GameRoot, ShaderNamesGiveTheMaterialsTheirDrawingFlags) {
    // The flags each material is expected to get from its shader's name. Transparency and a
    // picture are independent: LinkDrag_Halo is transparent without one, LinkArrow has both.
    struct Case {
        const char* id;
        bool unlit, transparent, textured;
    } cases[] = {
        {"Building_T1", false, false, false},     // "flat"
        {"LinkDrag_Halo", false, true, false},    // "flat-transparent"
        {"LinkDrag_Clear", true, false, false},   // "unlit"
        {"LinkArrow", true, true, true},          // "unlit-transparent" with a picture
        {"Effect_Dot", true, true, true},
    };
    for (const Case& c : cases) {
        auto m = RenderMaterials::Get(c.id);
        ASSERT_NE(m, nullptr) << c.id;
        EXPECT_EQ(m->unlit, c.unlit) << c.id;
        EXPECT_EQ(m->transparent, c.transparent) << c.id;
        // Only the presence of a texture is compared, so another picture for the same material
        // would still pass.
        EXPECT_EQ(m->mainTexture != nullptr, c.textured) << c.id;
    }
}

}  // namespace
