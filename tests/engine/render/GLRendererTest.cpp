// The GL backend, drawn offscreen: colours where objects project, layer order, grey and
// unlit materials, top-down screenshots, and nothing drawn for a missing mesh.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/DevGui.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshMerge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

class GLRendererTest : public enginetest::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = colors::black;
    }
    MeshRenderer* Add(const char* mesh, Color c, glm::vec3 at, int layer = 0, bool unlit = true) {
        GameObject* go = GameObject::Create("Part");
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        auto m = Material::Create(c);
        m->unlit = unlit;
        return go->AddComponent<MeshRenderer>(Mesh::Primitive(mesh), m);
    }
    Image8 Draw() {
        renderer().Render(app->scene(), Screen::width(), Screen::height());
        Image8 image;
        EXPECT_TRUE(renderer().ReadPixels(image));
        return image;
    }
    // Pixel at a world point (screen y flipped to image rows).
    const std::uint8_t* At(const Image8& image, glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return image.Pixel(int(p.x), image.height - 1 - int(p.y));
    }
    Camera* camera = nullptr;
};

TEST_F(GLRendererTest, ObjectsShowTheirColoursWhereTheyProjectAndTheImageIsTopDown) {
    Add("Box", colors::red, {-2, 1.5f, 0});
    Add("Sphere", colors::blue, {2, -1.5f, 0});
    const Image8 image = Draw();
    const std::uint8_t* red = At(image, {-2, 1.5f, 0});
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[2], 0);
    const std::uint8_t* blue = At(image, {2, -1.5f, 0});
    EXPECT_EQ(blue[2], 255);
    EXPECT_EQ(blue[0], 0);
    // The red box is above the centre: in a top-down image its row is in the upper half.
    EXPECT_LT(image.height - 1 - int(camera->WorldToScreenPoint({-2, 1.5f, 0}).y), image.height / 2);
    EXPECT_EQ(image.Pixel(0, 0)[0], 0);  // background
}

TEST_F(GLRendererTest, LaterLayersWinOverCoplanarEarlierOnes) {
    // Created in reverse: the layer, not creation order, decides.
    Add("Quad", colors::green, {0, 0, 0}, 3);
    Add("Quad", colors::red, {0, 0, 0}, 1);
    const Image8 image = Draw();
    EXPECT_EQ(At(image, {0, 0, 0})[1], 255);
    EXPECT_EQ(At(image, {0, 0, 0})[0], 0);
}

TEST_F(GLRendererTest, SunShadesFacesAndGreyMaterialsLoseColour) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({0, 180, 0});  // shining along -Z, toward the camera
    sun->AddComponent<Light>();
    MeshRenderer* lit = Add("Quad", {1, 0, 0, 1}, {-1.5f, 0, 0}, 0, false);
    MeshRenderer* grey = Add("Quad", {1, 0, 0, 1}, {1.5f, 0, 0}, 0, true);
    grey->material()->grayscale = true;
    Light::SetAmbient({0.2f, 0.2f, 0.2f, 1});
    Image8 image = Draw();
    // The side the camera sees is turned away from the sun: ambient only.
    EXPECT_NEAR(At(image, lit->transform().position())[0], 51, 2);
    const std::uint8_t* g = At(image, grey->transform().position());
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
    EXPECT_NEAR(g[0], 76, 2);  // 0.299 of full red
    sun->transform().SetEulerAngles({0, 0, 0});  // from behind the camera: fully lit
    image = Draw();
    EXPECT_NEAR(At(image, lit->transform().position())[0], 255, 1);
    Light::SetAmbient({0.45f, 0.45f, 0.45f, 1});
}

TEST_F(GLRendererTest, MissingMeshDrawsNothingAndCountsNoDraw) {
    MeshRenderer* r = Add("Box", colors::white, {0, 0, 0});
    r->SetMesh(nullptr);
    const Image8 image = Draw();
    EXPECT_EQ(At(image, {0, 0, 0})[0], 0);
    EXPECT_EQ(renderer().stats().meshInstances, 0);
}

TEST_F(GLRendererTest, InterfaceDrawsOverTheSceneWithGroupAlpha) {
    Add("Box", colors::red, {0, 0, 0});
    Canvas* canvas = Canvas::CreateRoot();
    GameObject* panel = GameObject::Create<RectTransform>("Panel", &canvas->transform());
    static_cast<RectTransform*>(&panel->transform())->StretchToParent();
    panel->AddComponent<Image>()->color = {0, 0, 1, 0.5f};
    const Image8 image = Draw();
    const std::uint8_t* p = At(image, {0, 0, 0});
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[2], 128, 2);
}

TEST_F(GLRendererTest, DeveloperOverlayDrawsButtonsInScreenPixelsAndTheyClick) {
    Platform::InstallFrameServices(*app);  // input first, then the overlay's frame
    DevGui::Enable(*app);
    int clicks = 0;
    Image8 image;
    // Drawn from inside the frame, where the overlay's frame is open.
    app->AddFrameHook(FramePhase::AfterLateUpdate, [&] {
        clicks += DevGui::Button(10, 10, 60, 40, "x2");
        renderer().Render(app->scene(), Screen::width(), Screen::height());
        renderer().ReadPixels(image);
    });
    app->Step();
    const std::uint8_t* inside = image.Pixel(40, 30);  // top-left origin, like ImGui
    EXPECT_GT(int(inside[0]) + inside[1] + inside[2], 60);
    const std::uint8_t* outside = image.Pixel(120, 90);
    EXPECT_EQ(int(outside[0]) + outside[1] + outside[2], 0);
    const glm::vec2 at{40.0f, float(Screen::height()) - 30.0f};
    Input::QueuePointer(PointerAction::Move, at);
    app->Step();
    Input::QueuePointer(PointerAction::Down, at);
    app->Step();
    Input::QueuePointer(PointerAction::Up, at);
    app->StepFrames(2);
    EXPECT_EQ(clicks, 1);
    DevGui::Disable();
}

TEST_F(GLRendererTest, AFrameDrawnAgainShowsTheSameOverlay) {
    // A screenshot after the swap draws the frame again, after ImGui's frame has ended.
    Platform::InstallFrameServices(*app);
    DevGui::Enable(*app);
    app->AddFrameHook(FramePhase::AfterLateUpdate, [] { DevGui::Button(10, 10, 60, 40, "x2"); });
    app->AddFrameHook(FramePhase::AfterLateUpdate, [this] { renderer().Render(app->scene(), Screen::width(), Screen::height()); });
    app->Step();
    Image8 again;
    renderer().Render(app->scene(), Screen::width(), Screen::height());
    renderer().ReadPixels(again);
    const std::uint8_t* inside = again.Pixel(40, 30);
    EXPECT_GT(int(inside[0]) + inside[1] + inside[2], 60);
    DevGui::Disable();
    // Disabled, it draws nothing, again or not.
    renderer().Render(app->scene(), Screen::width(), Screen::height());
    renderer().ReadPixels(again);
    inside = again.Pixel(40, 30);
    EXPECT_EQ(int(inside[0]) + inside[1] + inside[2], 0);
}

// A figure of lit, overlapping parts merged into one renderer shows the same pixels as
// its parts did, turned and shaded by the sun, and shows them where its root moves to.
TEST_F(GLRendererTest, AMergedFigureDrawsThePixelsItsPartsDid) {
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform().SetLocalEulerAngles({50, -30, 0});
    sunObject->AddComponent<Light>();
    GameObject* root = GameObject::Create("Figure");
    root->transform().SetLocalEulerAngles({10, 35, 0});
    const struct { const char* mesh; Color color; glm::vec3 at, scale; } parts[] = {
        {"Box", colors::red, {0, -1, 0}, {1.5f, 2, 1}},
        {"Sphere", {0.9f, 0.8f, 0.6f, 1}, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}},
        {"Sphere", colors::blue, {0, 0.9f, -0.05f}, {1.5f, 0.9f, 1.5f}},  // a helmet over the head
        {"Cylinder", colors::green, {1.1f, -0.8f, 0.2f}, {0.3f, 0.8f, 0.3f}},
    };
    for (const auto& p : parts) {
        GameObject* go = GameObject::Create("Part");
        go->transform().SetParent(&root->transform(), false);
        go->transform().SetLocalPosition(p.at);
        go->transform().SetLocalScale(p.scale);
        go->AddComponent<MeshRenderer>(Mesh::Primitive(p.mesh), Material::Create(p.color));
    }
    const auto compare = [](const Image8& a, const Image8& b) {
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        int differing = 0, lit = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i) {
            differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
            lit += a.rgba[i] > 0;
        }
        EXPECT_GT(lit, 1000);  // the figure is on screen
        EXPECT_EQ(differing, 0);
    };
    const Image8 before = Draw();
    ASSERT_TRUE(MeshMerge::Merge(root->transform()));
    compare(before, Draw());
    root->transform().SetPosition({1.5f, 0.5f, 2});
    const Image8 merged = Draw();
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(!r->parts());
    compare(Draw(), merged);
}

}  // namespace
