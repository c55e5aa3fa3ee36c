// What the interface walk hands the renderer and the raycast: graphics in draw order with
// their group alpha, clip and raycast and interaction flags, stopping at canvases that sort
// on their own and leaving out what is inactive, disabled or being destroyed.
#include "engine/ui/CanvasBatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using enginetest::Centered;

class CanvasBatcherTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = Canvas::CreateRoot();
    }
    Image* Picture(const std::string& name, Transform* parent, glm::vec2 size = {100, 100}) {
        RectTransform* rt = Centered(name, parent, {0, 0}, size);
        return rt->gameObject().AddComponent<Image>();
    }
    Canvas* canvas = nullptr;
};

TEST_F(CanvasBatcherTest, GraphicsComeInDrawOrderWithWhatTheirParentsGiveThem) {
    Picture("Back", &canvas->transform(), {400, 400});
    // A faded group that lets touches through, with a masked panel inside.
    Image* panel = Picture("Panel", &canvas->transform(), {200, 200});
    CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->SetBlocksRaycasts(false);
    panel->gameObject().AddComponent<RectMask2D>();
    Picture("Inside", &panel->transform(), {300, 300});
    // A second group on the way down multiplies in, a disabled one does not.
    Image* inner = Picture("Inner", &panel->transform());
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    CanvasGroup* off = inner->gameObject().AddComponent<CanvasGroup>();
    off->alpha = 0.0f;
    off->SetEnabled(false);
    // Left out: an inactive object, a disabled graphic, a canvas sorting on its own.
    Picture("Hidden", &canvas->transform())->gameObject().SetActive(false);
    Picture("Disabled", &canvas->transform())->SetEnabled(false);
    Image* popup = Picture("Popup", &canvas->transform());
    popup->gameObject().AddComponent<Canvas>()->overrideSorting = true;
    // A nested canvas that does not sort on its own is walked as part of this one.
    Picture("Nested", &canvas->transform())->gameObject().AddComponent<Canvas>();
    Picture("Front", &canvas->transform())->SetRaycastTarget(false);

    std::vector<UIElement> elements;
    CanvasBatcher::Collect(app->scene(), elements);
    struct Expected {
        const char* name;
        float alpha;
        bool clipped, raycastable;
    };
    const std::vector<Expected> expected = {
        {"Back", 1.0f, false, true},   {"Panel", 0.5f, true, false}, {"Inside", 0.5f, true, false},
        {"Inner", 0.25f, true, false}, {"Nested", 1.0f, false, true}, {"Front", 1.0f, false, false},
        {"Popup", 1.0f, false, false},  // its own root, drawn after the canvas it sat in
    };
    ASSERT_EQ(elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(elements[i].graphic->gameObject().name(), expected[i].name);
        EXPECT_FLOAT_EQ(elements[i].alpha, expected[i].alpha);
        EXPECT_EQ(elements[i].clip.z >= 0.0f, expected[i].clipped);
        EXPECT_EQ(elements[i].raycastable, expected[i].raycastable);
    }
    // The mask clips to the panel's rectangle: 200 x 200 around the centre.
    EXPECT_FLOAT_EQ(elements[2].clip.z, 200.0f);
    EXPECT_FLOAT_EQ(elements[2].clip.x, 440.0f);
}

}  // namespace
