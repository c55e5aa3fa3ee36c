// Rect layout: anchors, pivot, scale, the canvas scaler and resizing.
#include <gtest/gtest.h>

#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using enginetest::MakeRect;

// The canvas is created before a test picks its screen size, so the tests call Screen::SetSize
// themselves before they read a rectangle.
class LayoutTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Canvas::CreateRoot();
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceRectangles) {
    Screen::SetSize(1080, 1920);  // scale 1: reference units are pixels
    // A size is added to the span between the anchors, and pos moves the pivot away from the
    // anchor point. "full with margins" spans 1080 x 1920, so -40 leaves 1040 x 1880, centred at
    // 20, 20. "left pivot offset" anchors at (0, 960), its pivot lands on (30, 1060), and half the
    // height of 100 below that gives a bottom of 1010.
    struct Case {
        const char* name;
        glm::vec2 aMin, aMax, pivot, pos, size;
        glm::vec2 expectMin, expectSize;
    } cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {120, 120}, {940, 1780}, {120, 120}},
        {"bottom stretch", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}, {0, 0}, {1080, 300}},
        {"full with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1040, 1880}},
        {"left pivot offset", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 100}, {200, 100}, {30, 1010}, {200, 100}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(c.name, &canvas->transform(), c.aMin, c.aMax, c.pivot, c.pos, c.size);
        const ScreenRect r = rt->GetScreenRect();
        EXPECT_NEAR(r.min.x, c.expectMin.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.min.y, c.expectMin.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.size.x, c.expectSize.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.size.y, c.expectSize.y, 1e-3f) << c.name;
        // The rectangle's own size is in reference units. It can be compared with the pixel size
        // only because the scale is 1 here.
        EXPECT_NEAR(rt->size().x, c.expectSize.x, 1e-3f) << c.name;
    }
}

// Both rectangles are built once and only the screen changes, so the layout has to follow a resize
// without being set up again.
TEST_F(LayoutTest, ResizingTheScreenKeepsElementsOnTheirAnchors) {
    RectTransform* corner = MakeRect("Corner", &canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {120, 120});
    RectTransform* bar = MakeRect("Bar", &canvas->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
    struct Size {
        int w, h;
    } sizes[] = {{1080, 1920}, {540, 960}, {720, 1600}, {1200, 800}};
    for (const Size s : sizes) {
        Screen::SetSize(s.w, s.h);
        // Only the width sets the scale on a canvas fresh from CreateRoot. At 540 x 960 it is 0.5,
        // which puts the corner's right edge at 530 and makes it 60 wide. 1200 x 800 has other
        // proportions and still scales by 1200 / 1080.
        const float scale = float(s.w) / 1080.0f;
        const ScreenRect c = corner->GetScreenRect();
        EXPECT_NEAR(c.max().x, s.w - 20 * scale, 1e-2f) << s.w;
        EXPECT_NEAR(c.max().y, s.h - 20 * scale, 1e-2f) << s.w;
        EXPECT_NEAR(c.size.x, 120 * scale, 1e-2f);
        const ScreenRect b = bar->GetScreenRect();
        EXPECT_NEAR(b.size.x, float(s.w), 1e-2f);
        EXPECT_NEAR(b.size.y, 300 * scale, 1e-2f);
        EXPECT_NEAR(b.min.y, 0.0f, 1e-3f);
    }
}

// Match 0 takes the width ratio to the 1080 x 1920 reference and 1 takes the height ratio. In
// between they blend as powers: 540 x 1920 has ratios 0.5 and 1, and at 0.5 the result is the
// square root of 0.5, not the average 0.75. With expand, 608 x 1080 has ratios of about 0.563 and
// 0.5625, and the smaller one wins.
TEST_F(LayoutTest, CanvasScalerMatchesWidthHeightOrBetween) {
    auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
    struct Case {
        int w, h;
        float match, scale;
        bool expand = false;
    } cases[] = {{1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {540, 1920, 0, 0.5f}, {540, 1920, 1, 1},
                 {540, 1920, 0.5f, 0.70710678f},
                 // Expand fits the whole reference: the smaller scale, whatever the match.
                 {1440, 1920, 0, 1, true}, {1080, 2340, 1, 1, true}, {1080, 1920, 0.5f, 1, true},
                 {608, 1080, 0, 0.5625f, true}, {2160, 1920, 0, 1, true}};
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        scaler->expand = c.expand;
        EXPECT_NEAR(scaler->ScaleFor(c.w, c.h), c.scale, 1e-5f);
        Screen::SetSize(c.w, c.h);
        // The canvas has to arrive at the same factor as the direct call. 540 x 1920 comes three
        // times in a row with a different match, so a factor that followed only changes of size
        // would fail.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    }
}

TEST_F(LayoutTest, ScaleAndParentsCompose) {
    Screen::SetSize(1080, 1920);
    // The centre lies 100 right of the screen's centre at 540, hence 640 below. Scaling happens
    // around the centred pivot, so it does not shift that point.
    RectTransform* parent = enginetest::Centered("Parent", &canvas->transform(), {100, 0}, {400, 400});
    parent->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* child = MakeRect("Child", parent, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    const ScreenRect p = parent->GetScreenRect();
    EXPECT_NEAR(p.size.x, 200, 1e-3f);
    EXPECT_NEAR(p.center().x, 640, 1e-3f);
    const ScreenRect c = child->GetScreenRect();
    EXPECT_NEAR(c.size.x, 50, 1e-3f);  // the parent's scale applies to the child
    EXPECT_NEAR(c.max().x, p.max().x, 1e-3f);
    EXPECT_NEAR(c.max().y, p.max().y, 1e-3f);
    // The point is given in screen pixels, although the child sits in a parent scaled by half.
    child->SetScreenPosition({500, 500});
    const ScreenRect moved = child->GetScreenRect();
    EXPECT_NEAR(moved.max().x, 500, 1e-3f);  // the pivot (top right) is at the point
    EXPECT_NEAR(moved.max().y, 500, 1e-3f);
}

// The start scene keeps its canvas below plain objects ("GameRoot/UI Root/Canvas"): what
// is drawn must sit where the layout says, the canvas covering the whole screen.
TEST_F(LayoutTest, DrawnRectanglesMatchTheLayoutBelowPlainParents) {
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("Root");
    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->transform().SetParent(&root->transform(), false);
    canvas->transform().SetParent(&uiRoot->transform(), false);
    RectTransform* layer = MakeRect("Layer", &canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchored along the top edge: the width is 1080 - 80 = 1000, leaving 40 on either side, and
    // the top is 100 below the screen's. With a height of 60 the bottom lands on 1760.
    RectTransform* bar = MakeRect("Bar", layer, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-80, 60});
    bar->gameObject().AddComponent<Image>();
    std::vector<UIElement> drawn;
    CanvasBatcher::Collect(app->scene(), drawn);
    // The bar holds the only graphic. The layer and the plain parents add no element of their own.
    ASSERT_EQ(drawn.size(), 1u);
    const ScreenRect r = drawn[0].rect;
    EXPECT_NEAR(r.min.x, 40, 1e-3f);
    EXPECT_NEAR(r.min.y, 1920 - 100 - 60, 1e-3f);
    EXPECT_NEAR(r.size.x, 1000, 1e-3f);
    EXPECT_NEAR(r.size.y, 60, 1e-3f);
    // Ties the two paths together: the rectangle handed to the renderer and the one the layout
    // reports must agree.
    EXPECT_NEAR(bar->GetScreenRect().min.y, r.min.y, 1e-3f);
}

}  // namespace
