// Interface setters and the camera and screen helpers.
#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/input/Input.h"
#include "engine/input/Rigidbody.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderMaterials.h"
#include "game/util/CommonFunction.h"

namespace {

// Runs the helpers against the real resource folders, with a 1080x1920 screen and one camera.
// Screen size, catalogue, loader and materials are static, so TearDown puts them all back for the
// tests that follow.
class InterfaceHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that count in pixels rely on this size: its centre is (540, 960), and its height
        // ratio is 1.
        engine::Screen::SetSize(1080, 1920);
        engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        RenderMaterials::ResetForTests();
        ConfigManager::Instance().LoadResourcesTxt();
        LoadManager::AddAllAsset();
        // A camera at the origin looking along +Z.
        camera = app.scene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::Screen::Reset();
        ConfigManager::Dispose();
        LoadManager::Dispose();
        RenderMaterials::ResetForTests();
    }
    // Makes an object at a world position. The scene owns it, so the reference stays usable for
    // the rest of the test.
    engine::Transform& Point(glm::vec3 at) {
        engine::Transform& t = app.scene().CreateObject("p")->transform();
        t.SetPosition(at);
        return t;
    }
    engine::Application app{"Game"};
    // Owned by the object it was added to, in the app's scene.
    engine::Camera* camera = nullptr;
};

TEST_F(InterfaceHelpers, ScreenHeightRatio) {
    struct Case {
        int w, h;
        float ratio;
    };
    // The ratio is height over width, divided by the same for 1080x1920. For 1080x2340 that is
    // 2.1667 / 1.7778 = 1.21875, and for 1080x1620 it is 1.5 / 1.7778 = 0.84375. Halving both
    // sides leaves it at 1.
    for (Case c : {Case{1080, 1920, 1.0f}, Case{1080, 2340, 1.21875f}, Case{540, 960, 1.0f}, Case{1080, 1620, 0.84375f}}) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(CommonFunction::ScreenHegiht(), c.ratio, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(InterfaceHelpers, LabelsGoOverTheirObjectOrFarOffScreenBehindTheCamera) {
    // A point on the camera's axis lands in the middle of the screen, whatever its distance.
    const glm::vec3 centre = CommonFunction::Pos3DToScreenPosition(&Point({0, 0, 10}));
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);
    engine::Screen::SetSize(540, 960);  // half the pixels: the same 1080-wide position
    EXPECT_NEAR(CommonFunction::Pos3DToScreenPosition(&Point({0, 0, 10})).x, 540.0f, 0.5f);
    engine::Screen::SetSize(1080, 1920);
    // With the camera looking along +Z, world +X is on the right of the screen.
    const glm::vec3 right = CommonFunction::Pos3DToScreenPosition(&Point({3, 0, 10}));
    EXPECT_GT(right.x, 540.0f);
    const glm::vec3 behind = CommonFunction::Pos3DToScreenPosition(&Point({0, 0, -10}));
    // Only the size of x is checked, since either side is equally far out of view. Without this
    // case a point behind the camera would project to a mirrored place on the screen.
    EXPECT_EQ(std::abs(behind.x), 1000000.0f);
    // A null transform gives zero, which a caller cannot tell from a real position at the screen's
    // corner.
    EXPECT_EQ(CommonFunction::Pos3DToScreenPosition(nullptr), glm::vec3(0.0f));
}

TEST_F(InterfaceHelpers, PointerRayMeetsTheGroundPlane) {
    // From 10 above the origin, looking down through the centre pixel, the ray meets the ground
    // exactly at the origin.
    camera->transform().SetPosition({0, 10, 0});
    camera->transform().SetEulerAngles({90, 0, 0});  // looking straight down
    // A queued pointer event takes effect when the next input frame begins, so NewFrame has to
    // follow before the position is read.
    engine::Input::QueuePointer(engine::PointerAction::Move, {540, 960});
    engine::Input::NewFrame();  // what the platform's input step does each frame
    const glm::vec3 hit = CommonFunction::GetPlaneInteractivePoint(0.0f);
    EXPECT_NEAR(hit.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-3f);
    // The argument is the height of the plane, so the hit point's y equals it.
    EXPECT_NEAR(CommonFunction::GetPlaneInteractivePoint(2.0f).y, 2.0f, 1e-3f);
    camera->transform().SetEulerAngles({0, 0, 0});  // level: the centre ray runs parallel to the ground
    const engine::Ray level = camera->ScreenPointToRay({540, 960});
    // The expected fallback below is also zero, the same value as the first hit. This check makes
    // sure the ray really is parallel, so that the zero comes from the case with no meeting point.
    ASSERT_LT(std::abs(level.direction.y), 1e-5f) << level.direction.y;
    EXPECT_EQ(CommonFunction::GetPlaneInteractivePoint(0.0f), glm::vec3(0.0f));
}

TEST_F(InterfaceHelpers, ElementSettersIgnoreAbsentElements) {
    engine::Canvas* canvas = engine::Canvas::CreateRoot();
    auto* go = engine::GameObject::Create<engine::RectTransform>("E", &canvas->transform());
    auto* image = go->AddComponent<engine::Image>();
    auto* text = app.scene().CreateObject("T")->AddComponent<engine::Text>();
    // The label takes any value type; the integer 42 is turned into its text.
    CommonFunction::SetLabel(text, std::any(42));
    EXPECT_EQ(text->text(), "42");
    CommonFunction::SetSprite(image, "color_white");
    ASSERT_NE(image->sprite, nullptr);
    // The sprite was set by a lower-case name and is loaded here with a capital, so equal widths
    // also show that the case does not matter.
    EXPECT_EQ(image->sprite->texture()->width(), LoadManager::LoadSprite("Color_white")->picture()->width);
    // An unknown name clears the sprite and does not keep the previous picture.
    CommonFunction::SetSprite(image, "no-such-sprite");
    EXPECT_EQ(image->sprite, nullptr);
    CommonFunction::SetImageGray(image, true);
    ASSERT_NE(image->material, nullptr);
    EXPECT_TRUE(image->grayscale());
    CommonFunction::SetImageGray(image, false);
    // Turning gray off takes the material away again, back to null.
    EXPECT_EQ(image->material, nullptr);
    CommonFunction::SetFillAmount(image, 0.25f);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    auto* slider = engine::GameObject::Create<engine::RectTransform>("S", &canvas->transform())->AddComponent<engine::Slider>();
    CommonFunction::SetSlider(slider, 0.4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    // Nothing is expected of these four calls but that they return: a setter that used the null
    // element would end the test.
    CommonFunction::SetSlider(nullptr, 0.4f);
    CommonFunction::SetLabel(nullptr, std::string("x"));
    CommonFunction::SetSprite(nullptr, "color_white");
    CommonFunction::SetImageGray(nullptr, true);
}

TEST_F(InterfaceHelpers, BodyForceFollowsTheReferenceFrame) {
    auto* body = app.scene().CreateObject("b")->AddComponent<engine::Rigidbody>();
    engine::Transform& ref = Point({0, 0, 0});
    ref.SetEulerAngles({0, 90, 0});  // forward is +X
    // The first number pushes along the reference's forward and the second straight up.
    CommonFunction::BodyAddForce(body, &ref, 2.0f, 3.0f);
    // The whole force arrives at once as force divided by mass, with no time step in it, so the
    // velocity can be read without running a frame.
    EXPECT_NEAR(body->velocity.x, 2.0f / body->mass, 1e-4f);
    EXPECT_NEAR(body->velocity.y, 3.0f / body->mass, 1e-4f);
    // A push along the world's own forward would show here; zero means the turned reference was
    // used.
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
}

}  // namespace
