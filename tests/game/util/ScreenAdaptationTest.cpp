// Screen adaptation: the full-screen panel and background sizes and the canvas reference
// for every screen shape, the size follower, effect speeds and scales, the render queue,
// the lift out of a template, the paged scroll view, and ChangeLayerState's companion.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleScaler.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/util/BackgroundFullScreen.h"
#include "game/util/CanvasFullScreen.h"
#include "game/util/CanvasWidth.h"
#include "game/util/ChangeLayerState.h"
#include "game/util/ChooseOption.h"
#include "game/util/ParentMoveUp.h"
#include "game/util/ParticleSystemScaler.h"
#include "game/util/ParticleSystemSetTime.h"
#include "game/util/ParticleSystemSpeed.h"
#include "game/util/ScrollViewHelper.h"
#include "game/util/UIBackgroundAdjustor.h"
#include "game/util/UISize.h"
#include "tests/game/util/UtilFixture.h"

namespace {

using utiltest::UtilFixture;

// Builds small scenes of engine objects, attaches one screen or effect component at a time, and
// checks what it does to sizes, particle systems, materials, parents and scrolling. A test sets
// the screen size first where the result depends on it, then fills the component's fields, then
// activates the object or steps frames, and reads the outcome last. Components that take their
// fields at activation are attached to an inactive object. Screen size is global state, which the
// base fixture sets before a test and resets after it. Interface elements made without a parent
// share one lazily built layer.
class ScreenAdaptation : public UtilFixture {
  protected:
    // An interface element; by default under a full-screen layer, as panels are (a root
    // element itself always spans the screen).
    engine::GameObject* Element(const char* name, engine::Transform* parent = nullptr) {
        // The layer is made at the first parentless call and reused by later ones in the same
        // test. gtest constructs a new fixture object per test, so it starts out null again.
        if (!parent) {
            if (!layer) layer = engine::GameObject::Create<engine::RectTransform>("Layer");
            parent = &layer->transform();
        }
        return engine::GameObject::Create<engine::RectTransform>(name, parent);
    }
    engine::GameObject* layer = nullptr;
    // The cast is dereferenced unchecked, so pass objects whose transform is a RectTransform, such
    // as those from Element, not the plain ones from Make.
    static engine::RectTransform& Rect(engine::GameObject* o) {
        return *dynamic_cast<engine::RectTransform*>(&o->transform());
    }
};

// In the tall rows the width stays 1080 and the height is 1080 x h / w: 1080 x 2400 stays as it
// is, and 1024 x 1816 gives 1915.3125. The two 4:3 rows share the fixed size 1440 x 1136.
TEST_F(ScreenAdaptation, FullScreenPanelSizeForEveryScreenShape) {
    struct Case {
        int w, h;
        glm::vec2 size;
    } cases[] = {
        {1536, 2048, {1440, 1136}},                         // 4:3, wide: 1136 high
        {1080, 1920, {1080, 1920}},                         // 16:9
        {1080, 2400, {1080, 2400}},                         // 20:9, tall
        {1024, 1816, {1080, 1080.0f / 1024.0f * 1816.0f}},  // exactly 1.7734375: the tall branch
        {1440, 1920, {1440, 1136}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* panel = Element("Panel");
        // The panel is active and no frame is stepped before the size is read, so the sizing has
        // to happen while the component is being added. The screen size must therefore be set
        // before this line.
        panel->AddComponent<CanvasFullScreen>();
        EXPECT_NEAR(Rect(panel).size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(Rect(panel).size().y, c.size.y, 1e-2f);
    }
    // Without a rectangle it records the screen and stops.
    engine::Screen::SetSize(1080, 1920);
    auto* plain = Make("Plain")->AddComponent<CanvasFullScreen>();
    EXPECT_EQ(plain->device_width, 1080.0f);
    EXPECT_EQ(plain->device_height, 1920.0f);
}

// The expected width is w x 1136 / h beside a height of 1000: 1080 x 1136 / 1920 = 639 and 1440 x
// 1136 / 1920 = 852. The 1080 x 2160 row pins the boundary, since a ratio of exactly 2 already
// leaves the scaler alone.
TEST_F(ScreenAdaptation, CanvasWidthReferenceOnScreensLessThanTwiceAsTallAsWide) {
    struct Case {
        int w, h;
        glm::vec2 reference;
    } cases[] = {
        {1080, 1920, {639, 1000}},
        {1440, 1920, {852, 1000}},
        {1080, 2160, {1080, 1920}},  // twice as tall: the scaler keeps its own
        {1080, 2340, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* canvas = nullptr;
        // The canvas stays inactive until the scaler is attached too, so that CanvasWidth finds it
        // when activation runs.
        MakeInactive<CanvasWidth>("Canvas", canvas);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        canvas->SetActive(true);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
    }
}

TEST_F(ScreenAdaptation, BackgroundKeepsThePicturesProportionsAndCoversTheScreen) {
    struct Case {
        int w, h;
        glm::vec2 size;
    } cases[] = {
        {1536, 2048, {852, 852 * 1.5f}},                // wide: W = 1536 x 1136 / 2048 = 852
        {1080, 1920, {1137.7777f / 1.5f, 1137.7777f}},  // H = 640 / 1080 x 1920
    };
    auto texture = std::make_shared<engine::Texture>(200, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* background = Element("Background");
        // The size is worked out from the sprite, so the sprite has to be in place before
        // activation.
        background->SetActive(false);
        background->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
        background->AddComponent<BackgroundFullScreen>();
        background->SetActive(true);
        EXPECT_NEAR(Rect(background).size().x, c.size.x, 0.05f);
        EXPECT_NEAR(Rect(background).size().y, c.size.y, 0.05f);
    }
    // A picture of zero width and height must give a zero size, not a division by zero.
    EXPECT_EQ(BackgroundFullScreen::SizeFor(0, 0, 1080, 1920), glm::vec2(0.0f)) << "no picture";
}

TEST_F(ScreenAdaptation, UISizeKeepsTheFollowerAtItsSizePlusTheOffset) {
    engine::GameObject* text = Element("Text");
    Rect(text).SetSizeDelta({300, 80});
    engine::GameObject* frame = Element("Frame");
    auto* size = text->AddComponent<UISize>();
    size->m_followRect = &Rect(frame);
    size->m_xy = {40, 20};
    Frames(1);
    EXPECT_EQ(Rect(frame).size(), glm::vec2(340, 100));
    // A second change shows that the size is followed continuously, not copied once. The offset is
    // added to the text's current size, 500 + 40 = 540, and does not pile up from frame to frame.
    Rect(text).SetSizeDelta({500, 80});
    Frames(1);
    EXPECT_EQ(Rect(frame).size(), glm::vec2(540, 100));
}

TEST_F(ScreenAdaptation, EffectSpeedsAndScalesReachTheDescendantsOnly) {
    engine::GameObject* effect = nullptr;
    auto* speed = MakeInactive<ParticleSystemSpeed>("Effect", effect);
    auto* own = effect->AddComponent<engine::ParticleSystem>();
    auto* below = Make("Sparks", &effect->transform())->AddComponent<engine::ParticleSystem>();
    // A grandchild of the effect, so the speed has to reach deeper than the direct children.
    auto* deeper = Make("Dust", &below->transform())->AddComponent<engine::ParticleSystem>();
    speed->speed = 0.3f;
    effect->SetActive(true);
    EXPECT_EQ(own->simulationSpeed, 1.0f);
    EXPECT_EQ(below->simulationSpeed, 0.3f);
    EXPECT_EQ(deeper->simulationSpeed, 0.3f);

    engine::GameObject* big = nullptr;
    auto* scaler = MakeInactive<ParticleSystemScaler>("Big", big);
    auto* system = Make("Burst", &big->transform())->AddComponent<engine::ParticleSystem>();
    system->startSize = 0.2f;
    system->startSpeed = 3.0f;
    system->gravity = 1.0f;
    scaler->ScaleX = 2.0f;
    big->SetActive(true);
    EXPECT_FLOAT_EQ(system->startSize, 0.4f);
    // The test never adds a ParticleScaler itself, so finding one shows that activation put it on
    // the descendant. The assertion stops the test before a null pointer would be used.
    auto* particleScaler = system->gameObject().GetComponent<engine::ParticleScaler>();
    ASSERT_NE(particleScaler, nullptr);
    EXPECT_EQ(particleScaler->scale(), 2.0f);
    EXPECT_FLOAT_EQ(system->startSpeed, 6.0f) << "its motion scales with it";
    EXPECT_FLOAT_EQ(system->gravity, 2.0f);

    // Shown, a head start for one physics step, then normal speed.
    engine::GameObject* shown = nullptr;
    auto* setTime = MakeInactive<ParticleSystemSetTime>("Shown", shown);
    auto* flame = Make("Flame", &shown->transform())->AddComponent<engine::ParticleSystem>();
    setTime->m_time = 5.0f;
    shown->SetActive(true);
    EXPECT_EQ(flame->simulationSpeed, 5.0f);
    // Two frames of 0.03 s make 0.06 s of game time, within which the physics step that ends the
    // head start must have run.
    Frames(2, 0.03f);
    EXPECT_EQ(flame->simulationSpeed, 1.0f);
}

TEST_F(ScreenAdaptation, ChooseOptionSetsTheQueueOfItsRenderersOwnMaterial) {
    auto shared = engine::Material::Create(engine::colors::white, "Shared");
    engine::GameObject* a = Make("A");
    auto* ra = a->AddComponent<engine::MeshRenderer>();
    ra->SetMaterial(shared);
    engine::GameObject* b = Make("B");
    b->AddComponent<engine::MeshRenderer>()->SetMaterial(shared);
    a->AddComponent<ChooseOption>()->renderQueue = 3100;
    Frames(1);
    EXPECT_EQ(ra->material()->renderQueue, 3100);
    // This compares pointers, not contents: setting the queue must leave the renderer with a
    // different material object, while the colour check below shows that the copy kept its look.
    EXPECT_NE(ra->material(), shared) << "its own copy";
    EXPECT_EQ(shared->renderQueue, 0) << "the other renderers keep theirs";
    EXPECT_EQ(ra->material()->color, shared->color);
}

TEST_F(ScreenAdaptation, ParentMoveUpLiftsTheObjectKeepingItsPlaceAndLeaves) {
    engine::GameObject* root = Make("Root");
    engine::GameObject* mid = Make("Mid", &root->transform());
    mid->transform().SetLocalPosition({1, 0, 0});
    engine::GameObject* low = Make("Low", &mid->transform());
    low->transform().SetLocalPosition({1, 0, 0});
    engine::GameObject* lifted = nullptr;
    auto* move = MakeInactive<ParentMoveUp>("Lifted", lifted);
    // MakeInactive creates the object without a parent, so it is hung under Low before activation,
    // while ParentMoveUp is still dormant.
    lifted->transform().SetParent(&low->transform(), false);
    lifted->transform().SetLocalPosition({1, 0, 0});
    move->layer = 1;
    lifted->SetActive(true);
    Frames(3, 0.03f);
    EXPECT_EQ(lifted->transform().parent(), &mid->transform()) << "one level above its parent";
    // Mid, Low and the object each add 1 along x, so its world x is 3. Under Mid, which stands at
    // 1, that takes a local x of 2; keeping the old local position would give 2 in the world.
    EXPECT_NEAR(lifted->transform().position().x, 3.0f, 1e-5f);
    // The component removes itself once the move is done, so the move pointer must not be used
    // after these frames.
    EXPECT_EQ(lifted->GetComponent<ParentMoveUp>(), nullptr);
}

TEST_F(ScreenAdaptation, PagedScrollViewSettlesOnTheNearestPageAndNamesOnlyRealPages) {
    engine::GameObject* view = Element("View");
    Rect(view).SetSizeDelta({1000, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    engine::GameObject* content = Element("Content", &view->transform());
    // Content of 3000 in a view of 1000 leaves 2000 to scroll, so the positions 0, 0.5 and 1 are
    // offsets of 0, 1000 and 2000, one page apart.
    Rect(content).SetSizeDelta({3000, 400});
    scroll->SetContent(&Rect(content));
    struct Pages : MyBehaviour {
        std::vector<int> seen;
        void OnPage(int page) { seen.push_back(page); }
    };
    auto* pages = Make("Pages")->AddComponent<Pages>();
    auto* helper = view->AddComponent<ScrollViewHelper>();
    helper->SetPageValue({0.0f, 0.5f, 1.0f});
    helper->callBack = MyDelegate::IntDelegate(pages, &Pages::OnPage);
    EXPECT_EQ(helper->NearestPage(0.25f), 0.0f) << "a tie: the earliest page";
    EXPECT_EQ(helper->NearestPage(0.8f), 1.0f);

    helper->SetPage(2);  // the last page sits at position 1
    Frames(2);
    // Calling back() on an empty vector is undefined, so the test has to stop here if no page was
    // reported.
    ASSERT_FALSE(pages->seen.empty());
    EXPECT_EQ(pages->seen.back(), 2) << "position 1 x 3 pages names page 3, which does not exist";

    // A drag that ends near the middle settles there a quarter second later.
    engine::PointerEventData e;
    helper->OnBeginDrag(e);
    scroll->SetHorizontalNormalizedPosition(0.6f);
    helper->OnEndDrag(e);
    // Ten frames are about 0.17 s, short of the quarter second, so the drag still counts as going
    // on after OnEndDrag. Ten more bring it to about 0.33 s, and the target is then chosen: 0.6
    // lies 0.1 from the middle page and 0.4 from the last.
    Frames(10);
    EXPECT_TRUE(helper->isDrag);
    Frames(10);
    EXPECT_FALSE(helper->isDrag);
    EXPECT_EQ(helper->targetPos, 0.5f);
    // Two seconds of frames let the view glide to its target. Page 1 is then expected, as 0.5 x 3
    // = 1.5 with the fraction dropped.
    Frames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_EQ(pages->seen.back(), 1);
}

TEST_F(ScreenAdaptation, ChangeLayerStateTiesItsCompanionToItsObject) {
    engine::GameObject* building = Make("Building");
    // The label is not a child of the building, so the hierarchy cannot account for its being
    // hidden, shown or destroyed along with it.
    engine::GameObject* label = Make("Label");  // elsewhere in the scene
    building->AddComponent<ChangeLayerState>()->SetFollow(label);
    building->SetActive(false);
    EXPECT_FALSE(label->activeSelf());
    building->SetActive(true);
    EXPECT_TRUE(label->activeSelf());
    // The reference is taken while the label still exists and tests false once it is destroyed.
    // The raw pointer cannot tell, and must not be used after that.
    const engine::Ref<engine::GameObject> kept(label);
    engine::Destroy(building);
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(ScreenAdaptation, BackgroundAdjustorRecordsTheScreenAndChangesNothing) {
    // This differs from the fixture's 1080 x 1920, so the recorded values must come from the
    // current screen.
    engine::Screen::SetSize(720, 1280);
    engine::GameObject* background = Element("Background");
    Rect(background).SetSizeDelta({10, 20});
    auto* adjustor = background->AddComponent<UIBackgroundAdjustor>();
    adjustor->setScale();
    adjustor->SetBackgroundSize();
    EXPECT_EQ(adjustor->device_width, 720.0f);
    EXPECT_EQ(adjustor->device_height, 1280.0f);
    EXPECT_EQ(Rect(background).size(), glm::vec2(10, 20));
}

}  // namespace
