// The engine's components in the registry: their field tables, templates that set them
// from data (enums by name, assets by id through resolvers, references between controls)
// and interface templates laid out under a canvas where their rectangles say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Rigidbody.h"
#include "engine/input/SphereCollider.h"
#include "engine/platform/Paths.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Runs each test with the engine fixture and a single asset root of its own. Templates are written
// as JSON and loaded through AssetLoader, then usually instantiated into the scene of app and
// compared with their data. The roots and the asset resolvers are shared beyond one test, so
// TearDown resets both.
class EngineComponentsTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so its state is there for the whole life of
        // this fixture's own set-up and clean-up.
        EngineFixture::SetUp();
        std::string leaf = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = fs::path(Paths::DataFolder()) / ("engine-components-" + leaf);
        // Clears what an interrupted run may have left, since TearDown would not have removed it.
        fs::remove_all(root_);
        AssetLoader::SetRoots({root_.string()});
    }
    void TearDown() override {
        AssetLoader::SetRoots({});
        // The registry is a single shared instance, and a test's resolvers capture its local
        // variables by reference. Left in place, they would be called by a later test after those
        // variables are gone.
        for (auto kind : {AssetRefKind::Sprite, AssetRefKind::Material, AssetRefKind::Font, AssetRefKind::AudioClip})
            ComponentRegistry::Instance().SetAssetResolver(kind, nullptr);
        fs::remove_all(root_);
        EngineFixture::TearDown();
    }
    // Writes the text as the JSON file for loadPath and loads it as a template. The result is null
    // when the loader refuses the content, which the tests of bad data rely on.
    std::shared_ptr<const Template> Load(const std::string& loadPath, const std::string& text) {
        const fs::path file = root_ / (loadPath + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadTemplate reads it.
        std::ofstream(file) << text;
        return AssetLoader::LoadTemplate(loadPath);
    }
    fs::path root_;
};

// Template files name components and fields by these strings, so renaming one in the engine breaks
// existing data. This table makes such a change fail here, with the component and field in the
// message.
TEST_F(EngineComponentsTest, EveryEngineComponentHasItsDataFields) {
    struct Case {
        const char* type;
        const char* field;
        FieldType fieldType;
    } cases[] = {
        {"Transform", "localEulerAngles", FieldType::Vector3},
        {"RectTransform", "localScale", FieldType::Vector3},
        {"RectTransform", "anchorMin", FieldType::Vector2},
        {"RectTransform", "sizeDelta", FieldType::Vector2},
        {"Camera", "fieldOfView", FieldType::Float},
        {"Camera", "backgroundColor", FieldType::Color},
        {"Camera", "cullingMask", FieldType::Int},
        {"Light", "intensity", FieldType::Float},
        {"MeshRenderer", "mesh", FieldType::Enum},
        {"MeshRenderer", "material", FieldType::Asset},
        {"BoxCollider", "size", FieldType::Vector3},
        {"SphereCollider", "radius", FieldType::Float},
        {"Rigidbody", "useGravity", FieldType::Bool},
        {"AudioSource", "clip", FieldType::Asset},
        {"AudioSource", "volume", FieldType::Float},
        {"ParticleSystem", "bursts", FieldType::Vector2List},
        {"ParticleSystem", "material", FieldType::Asset},
        {"Animator", "speed", FieldType::Float},
        {"Canvas", "sortingOrder", FieldType::Int},
        {"CanvasScaler", "referenceResolution", FieldType::Vector2},
        {"CanvasGroup", "blocksRaycasts", FieldType::Bool},
        {"Image", "sprite", FieldType::Asset},
        {"Image", "fillMethod", FieldType::Enum},
        {"Image", "color", FieldType::Color},
        {"Text", "font", FieldType::Asset},
        {"Text", "alignment", FieldType::Enum},
        {"Button", "targetGraphic", FieldType::Reference},
        {"Button", "pressedColor", FieldType::Color},
        {"Toggle", "graphic", FieldType::Reference},
        {"InputField", "textComponent", FieldType::Reference},
        {"ScrollRect", "content", FieldType::Reference},
    };
    auto& registry = ComponentRegistry::Instance();
    for (const Case& c : cases) {
        auto type = registry.Find(c.type);
        // Stops the test on an unknown component, since the next line goes through type.
        ASSERT_TRUE(type) << c.type;
        const FieldInfo* field = type->Field(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(field->type, c.fieldType) << c.type << "." << c.field;
    }
    // These two are checked just for being registered, with no fields expected of them.
    for (const char* bare : {"RectMask2D", "GraphicRaycaster"}) EXPECT_TRUE(registry.Find(bare)) << bare;
    // Button's click is code: no field of that name.
    EXPECT_EQ(registry.Find("Button")->Field("onClick"), nullptr);
    // The order counts as well as the names: the field tables read an enum back as an int, so
    // moving a name would change which value it stands for.
    EXPECT_EQ(registry.Find("Image")->Field("type")->enumNames, (std::vector<std::string>{"Simple", "Filled"}));
    // Asset fields share one FieldType; assetKind says which resolver turns the id into an object.
    EXPECT_EQ(registry.Find("MeshRenderer")->Field("material")->assetKind, AssetRefKind::Material);
    EXPECT_EQ(registry.Find("Text")->Field("font")->assetKind, AssetRefKind::Font);
    EXPECT_EQ(registry.Find("AudioSource")->Field("clip")->assetKind, AssetRefKind::AudioClip);
}

// References are paths from the object that holds the component. Panel reaches its child as
// "Check", while Switch, a sibling of Check, needs "../Check". Objects with a "rect" key become
// interface objects, even when it is empty as here.
const char* kScene = R"({
  "name": "Scene",
  "children": [
    {"name": "Eye", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 40, "backgroundColor": [0, 0, 1], "depth": 2, "cullingMask": -1}},
      {"type": "Light", "fields": {"intensity": 0.5}}]},
    {"name": "Tower", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Cylinder"}},
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2]}},
      {"type": "SphereCollider", "enabled": false, "fields": {"radius": 3}},
      {"type": "Rigidbody", "fields": {"mass": 2, "useGravity": false, "floorHeight": -1}},
      {"type": "ParticleSystem", "fields": {"bursts": [[0, 20], [0.5, 5]], "rateOverTime": 0, "playOnAwake": false}},
      {"type": "Animator", "fields": {"speed": 2}},
      {"type": "AudioSource", "fields": {"loop": true, "volume": 0.25}}]},
    {"name": "Panel", "rect": {}, "components": [
      {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}},
      {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25, "color": [1, 0, 0]}},
      {"type": "Button", "fields": {"interactable": false, "targetGraphic": {"ref": "Check"}, "pressedColor": [0, 1, 0]}},
      {"type": "ScrollRect", "fields": {"horizontal": true, "vertical": false, "content": {"ref": "Label"}}}],
     "children": [
      {"name": "Label", "rect": {}, "components": [
        {"type": "Text", "fields": {"text": "关卡12", "fontSize": 40, "alignment": "MiddleCenter", "wrap": false}}]},
      {"name": "Check", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Switch", "rect": {}, "components": [
        {"type": "Toggle", "fields": {"isOn": false, "graphic": {"ref": "../Check"}}}]},
      {"name": "Entry", "rect": {}, "components": [
        {"type": "InputField", "fields": {"characterLimit": 4, "text": "abcdef", "textComponent": {"ref": "../Label"}}}]}
    ]}
  ]
})";

// One scene covers numbers, colours, enums, lists, the enabled flag and references. Each value is
// chosen to be recognisable once it arrives in the component.
TEST_F(EngineComponentsTest, TemplatesSetEngineComponentsFromData) {
    auto t = Load("Prefabs/Scene", kScene);
    ASSERT_TRUE(t);
    GameObject* scene = t->Instantiate();
    ASSERT_NE(scene, nullptr);
    GameObject* eye = app->scene().FindPath("Scene/Eye");
    GameObject* tower = app->scene().FindPath("Scene/Tower");
    GameObject* panel = app->scene().FindPath("Scene/Panel");
    // Stops here if an object is missing, since the lines below use these pointers without
    // checking them.
    ASSERT_TRUE(eye && tower && panel);

    auto* camera = eye->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 1, 1));  // alpha left out: 1
    EXPECT_EQ(camera->depth, 2);
    // The data says -1, and the mask is unsigned, so the value arrives with each bit set.
    EXPECT_EQ(camera->cullingMask, ~0u);
    EXPECT_FLOAT_EQ(eye->GetComponent<Light>()->intensity, 0.5f);

    EXPECT_EQ(tower->GetComponent<MeshRenderer>()->mesh(), Mesh::Primitive("Cylinder"));
    EXPECT_EQ(tower->GetComponent<BoxCollider>()->size, glm::vec3(2.0f));
    EXPECT_EQ(tower->GetComponent<BoxCollider>()->center, glm::vec3(0, 1, 0));
    // "enabled" stands beside "fields" in the data, not inside it: it belongs to the component in
    // general and not to the collider's field table.
    EXPECT_FALSE(tower->GetComponent<SphereCollider>()->enabled());
    EXPECT_FLOAT_EQ(tower->GetComponent<SphereCollider>()->radius, 3.0f);
    auto* body = tower->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass, 2.0f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FLOAT_EQ(body->floorHeight, -1.0f);
    auto* particles = tower->GetComponent<ParticleSystem>();
    ASSERT_EQ(particles->bursts.size(), 2u);
    // A burst is written as a pair of time and count, so [0.5, 5] is five particles at half a
    // second. The pair is read as two floats, and the count ends up as a whole number.
    EXPECT_FLOAT_EQ(particles->bursts[1].time, 0.5f);
    EXPECT_EQ(particles->bursts[0].count, 20);
    EXPECT_EQ(particles->bursts[1].count, 5);
    // Follows from "playOnAwake": false in the data, which has to be applied before the system
    // would start by itself.
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FLOAT_EQ(tower->GetComponent<Animator>()->speed, 2.0f);
    EXPECT_TRUE(tower->GetComponent<AudioSource>()->loop);
    EXPECT_FLOAT_EQ(tower->GetComponent<AudioSource>()->volume(), 0.25f);

    // The "rect" key decides the kind of transform: Panel has one and gets a RectTransform, Tower
    // has none and gets a plain Transform.
    EXPECT_NE(dynamic_cast<RectTransform*>(&panel->transform()), nullptr);
    EXPECT_EQ(dynamic_cast<RectTransform*>(&tower->transform()), nullptr);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(panel->GetComponent<CanvasGroup>()->interactable);
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // Three numbers in the data, so alpha is 1 and the colour equals the opaque constant.
    EXPECT_EQ(image->color, colors::red);

    GameObject* label = app->scene().FindPath("Scene/Panel/Label");
    GameObject* check = app->scene().FindPath("Scene/Panel/Check");
    auto* button = panel->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    // The data names an object, and the field picks the component it needs from it: an Image here,
    // the transform for the scroll content below.
    EXPECT_EQ(button->targetGraphic(), check->GetComponent<Image>());
    // The field is called pressedColor in data but is stored in the button's group of colours.
    EXPECT_EQ(button->colors.pressed, colors::green);
    auto* scroll = panel->GetComponent<ScrollRect>();
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_EQ(scroll->content(), &label->transform());

    auto* text = label->GetComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_FALSE(text->wrap);
    // Values go in before references: the limit cuts the entry's text, and its text
    // component, set last, shows the cut text.
    auto* entry = app->scene().FindPath("Scene/Panel/Entry")->GetComponent<InputField>();
    // "abcdef" with a characterLimit of 4 leaves "abcd".
    EXPECT_EQ(entry->text(), "abcd");
    EXPECT_EQ(entry->textComponent(), text);
    // Label had its own text in the template; the input field replaces it once the reference is
    // set.
    EXPECT_EQ(text->text(), "abcd");

    // The toggle is off, so its check graphic is hidden once the reference is set.
    auto* toggle = app->scene().FindPath("Scene/Panel/Switch")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic(), check->GetComponent<Image>());
    // Check is enabled in the data, so it can only have been switched off through the toggle's
    // reference.
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());

    // The same tables read the values back (the level editor's view).
    auto& registry = ComponentRegistry::Instance();
    // An enum reads back as its place in the list of names: None is 0, Box 1 and Cylinder 2.
    EXPECT_EQ(std::get<int>(registry.Find("MeshRenderer")->Field("mesh")->get(*tower->GetComponent<MeshRenderer>())), 2);
    // Each burst turns back into a pair of time and count, the same shape as in the template.
    EXPECT_EQ(std::get<std::vector<glm::vec2>>(registry.Find("ParticleSystem")->Field("bursts")->get(*particles)),
              (std::vector<glm::vec2>{{0, 20}, {0.5f, 5}}));
    EXPECT_EQ(std::get<int>(registry.Find("Text")->Field("alignment")->get(*text)),
              static_cast<int>(TextAnchor::MiddleCenter));
}

// Each row puts one component with one bad value on the root object. The rows cover an unknown
// enum name, a number where a name is needed, a wrong asset type, a list of the wrong shape, an
// unknown field and a built-in component. The last is refused even with no fields, because
// transforms have their own keys.
TEST_F(EngineComponentsTest, BadEngineFieldValuesRefuseTheTemplateNamingFileAndField) {
    struct Case {
        const char* component;
        const char* fields;
        const char* expect;
    } cases[] = {
        {"MeshRenderer", R"({"mesh": "Pyramid"})", "field \"mesh\" of MeshRenderer: expected one of None, Box, Cylinder"},
        {"Text", R"({"alignment": 4})", "field \"alignment\" of Text: expected one of UpperLeft"},
        {"Image", R"({"sprite": 3})", "field \"sprite\" of Image: expected a resource id or null"},
        {"ParticleSystem", R"({"bursts": [[1]]})", "field \"bursts\" of ParticleSystem: expected an array of arrays"},
        {"Image", R"({"onClick": 1})", "unknown field \"onClick\" of Image"},
        {"RectTransform", R"({})", "component \"RectTransform\" is built in; use \"transform\" or \"rect\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new capture for each row, so the counts below are not mixed with messages from the row
        // before.
        Log::Capture capture;
        // The number gives each row its own file, Bad0.json, Bad1.json and so on, so the log can
        // be checked for exactly the file that was refused.
        const std::string id = "Bad" + std::to_string(n++);
        // Joins the pieces into one template, for the first row {"components": [{"type":
        // "MeshRenderer", "fields": {"mesh": "Pyramid"}}]}.
        auto t = Load("Prefabs/" + id, std::string(R"({"components": [{"type": ")") + c.component +
                                           R"(", "fields": )" + c.fields + "}]}");
        EXPECT_FALSE(t) << c.component << " " << c.fields;
        // Once and not merely present: a problem reported twice fails too.
        EXPECT_EQ(capture.Count(c.expect), 1u) << c.fields;
        EXPECT_EQ(capture.Count(id + ".json"), 1u) << c.fields;
    }
    // The "rect" key is checked apart from the table because it is not a component entry, yet its
    // values go through the same field checks and the message names RectTransform.
    Log::Capture capture;
    EXPECT_FALSE(Load("Prefabs/BadRect", R"({"rect": {"anchorMin": [0, 0, 0]}})"));
    EXPECT_EQ(capture.Count("field \"anchorMin\" of RectTransform: expected an array of 2 numbers"), 1u);
}

// Covers the outcomes for an asset field: a known id, an unknown id, a null, and a kind without a
// resolver. A failed lookup leaves the field null and the template still instantiates.
TEST_F(EngineComponentsTest, AssetFieldsResolveThroughTheGamesResolvers) {
    auto red = Material::Create(colors::red, "Red");
    auto picture = Sprite::Create(std::make_shared<Texture>(4, 4));
    auto& registry = ComponentRegistry::Instance();
    // Counts calls, which shows when ids are resolved: at instantiation, and again for each
    // instance.
    int materialLookups = 0;
    // Captures locals by reference, so it must not outlive this test; TearDown removes it. No
    // sprite resolver is set yet, on purpose.
    registry.SetAssetResolver<Material>([&](const std::string& id) {
        ++materialLookups;
        return id == "Red" ? red : nullptr;
    });
    auto t = Load("Prefabs/Marked", R"({"components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "Red"}},
        {"type": "ParticleSystem", "fields": {"material": "Blue"}},
        {"type": "AudioSource", "fields": {"clip": null}}],
      "children": [{"name": "Icon", "rect": {}, "components": [{"type": "Image", "fields": {"sprite": "Logo"}}]}]})");
    // Loads although "Blue" is unknown and sprites have no resolver, so neither is a fault of the
    // template file itself.
    ASSERT_TRUE(t);

    // Opened after loading, so the two messages counted below come from instantiation.
    Log::Capture capture;
    GameObject* first = t->Instantiate();
    GameObject* second = t->Instantiate();
    for (GameObject* go : {first, second}) {
        EXPECT_EQ(go->GetComponent<MeshRenderer>()->material(), red);
        EXPECT_EQ(go->GetComponent<ParticleSystem>()->material, nullptr);
        EXPECT_EQ(go->GetComponent<AudioSource>()->clip, nullptr);
        EXPECT_EQ(go->transform().children()[0]->gameObject().GetComponent<Image>()->sprite, nullptr);
    }
    // Asked again for every instance (the game registers resources after its templates
    // load), but each unknown id and each missing resolver is told once per template.
    EXPECT_EQ(materialLookups, 4);
    EXPECT_EQ(capture.Count("template \"Prefabs/Marked\": material \"Blue\" is not a known resource"), 1u);
    EXPECT_EQ(capture.Count("template \"Prefabs/Marked\": sprite \"Logo\" cannot be resolved: no resolver"), 1u);
    // The total catches extra lines that the two counts above would miss, such as one for the null
    // audio clip.
    EXPECT_EQ(capture.lines().size(), 2u);  // a null asset is simply none

    // With a resolver the same template gets its sprite, and the editor reads the id back.
    registry.SetAssetResolver<Sprite>([&](const std::string& id) { return id == "Logo" ? picture : nullptr; });
    // The template is not loaded again: a resolver set after loading is enough for the next
    // instance.
    GameObject* third = t->Instantiate();
    Image* icon = third->transform().children()[0]->gameObject().GetComponent<Image>();
    EXPECT_EQ(icon->sprite, picture);
    // The value read back holds both the id, which a template can store, and the resolved object.
    const auto read = std::get<AssetValue>(registry.Find("Image")->Field("sprite")->get(*icon));
    EXPECT_EQ(read.id, "Logo");
    EXPECT_EQ(read.object, picture);
    EXPECT_EQ(std::get<AssetValue>(registry.Find("MeshRenderer")->Field("material")->get(*third->GetComponent<MeshRenderer>())).id,
              "Red");
}

// Compares the screen rectangles of an instantiated template with figures worked out by hand, at
// two screen sizes. Between them the objects cover a fixed size, stretching along one axis,
// stretching along both, and scaling about a pivot.
TEST_F(EngineComponentsTest, InterfaceTemplateLaysOutUnderACanvasAsItsDataSays) {
    // The root has no "name", and the paths below find it as "Panel", the last part of the load
    // path.
    auto t = Load("Prefabs/Panel", R"({
      "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
               "anchoredPosition": [0, 100], "sizeDelta": [600, 400]},
      "transform": {"localPosition": [9, 9, 9]},
      "children": [
        {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, -20], "sizeDelta": [-40, 80]}},
        {"name": "Corner", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                     "anchoredPosition": [-10, 10], "sizeDelta": [100, 50]},
         "transform": {"localScale": [2, 2, 1]}},
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
      ]})");
    ASSERT_TRUE(t);
    Canvas* canvas = Canvas::CreateRoot();
    // Expected rectangle in pixels, min being the lower left corner. At 1080 x 1920 the panel's
    // pivot is the centre (540, 960) moved up by 100, so min is (540 - 300, 1060 - 200) = (240,
    // 860). Title stretches with its parent: 600 - 40 = 560 wide, its top 20 below the panel's top
    // at 1260, so its bottom is 1240 - 80 = 1160. Corner's pivot is at (840 - 10, 860 + 10), and
    // its doubled size of 200 x 100 puts min at (630, 870).
    struct Case {
        const char* path;
        glm::vec2 min, size;
    };
    // A 540 x 960 screen: half the 1080 reference, so every unit is half a pixel.
    const Case at540[] = {
        {"Panel", {120, 430}, {300, 200}},
        {"Panel/Title", {130, 580}, {280, 40}},
        {"Panel/Corner", {315, 435}, {100, 50}},  // scaled 2 about its pivot, the lower right
        {"Panel/Fill", {120, 430}, {300, 200}},
    };
    // Twice as wide: the same layout at one pixel a unit, anchored to the new centre.
    const Case at1080[] = {
        {"Panel", {240, 860}, {600, 400}},
        {"Panel/Title", {260, 1160}, {560, 80}},
        {"Panel/Corner", {630, 870}, {200, 100}},
        {"Panel/Fill", {240, 860}, {600, 400}},
    };
    GameObject* panel = t->Instantiate(&canvas->transform());
    ASSERT_NE(panel, nullptr);
    // Placed under the canvas with reset local placement, its rectangle data kept.
    EXPECT_EQ(panel->transform().localPosition(), glm::vec3(0.0f));
    // Shared by both screen sizes. The arrays arrive as pointers, so their length has to be passed
    // along, and screen only labels a failure.
    auto check = [&](const Case* cases, std::size_t n, const char* screen) {
        for (std::size_t i = 0; i < n; ++i) {
            GameObject* go = app->scene().FindPath(std::string("Canvas/") + cases[i].path);
            ASSERT_NE(go, nullptr) << cases[i].path;
            auto* rect = dynamic_cast<RectTransform*>(&go->transform());
            // The cast gives null for a plain transform, and the next line would then read through
            // it.
            ASSERT_NE(rect, nullptr) << cases[i].path;
            const ScreenRect r = rect->GetScreenRect();
            // Positions go through float scaling, so they are compared to within a thousandth of a
            // pixel rather than exactly.
            EXPECT_NEAR(r.min.x, cases[i].min.x, 1e-3f) << screen << " " << cases[i].path;
            EXPECT_NEAR(r.min.y, cases[i].min.y, 1e-3f) << screen << " " << cases[i].path;
            EXPECT_NEAR(r.size.x, cases[i].size.x, 1e-3f) << screen << " " << cases[i].path;
            EXPECT_NEAR(r.size.y, cases[i].size.y, 1e-3f) << screen << " " << cases[i].path;
        }
    };
    // The size has to be set before each check, since the expected pixels hold for that screen
    // alone.
    Screen::SetSize(540, 960);
    check(at540, std::size(at540), "540x960");
    // The same instance is measured again without being rebuilt, so the layout must follow a
    // change of screen size.
    Screen::SetSize(1080, 1920);
    check(at1080, std::size(at1080), "1080x1920");
}

}  // namespace
