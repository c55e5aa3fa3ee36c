// A pointer resting over the interface: no raycast while nothing changes, and the same
// enter and exit events as a moving pointer when something under it appears, moves,
// shrinks, hides, is covered or stops catching touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using enginetest::Centered;

class HoverLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

// What a change may touch.
struct Parts {
    Canvas* canvas;
    Image* image;
    HoverLog* target;
    Application* app;
};

class RestingPointerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = Canvas::CreateRoot();
    }
    // An image with a hover log, centred on the screen.
    HoverLog* Target(Transform* parent) {
        RectTransform* rt = Centered("Target", parent, {0, 0}, {200, 200});
        image = rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<HoverLog>();
    }
    void RestAtCentre() {
        Input::QueuePointer(PointerAction::Move, centre);
        app->Step();
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    // Off the exact centre, so that a shrunken centred element leaves it.
    const glm::vec2 centre{590, 1010};
};

TEST_F(RestingPointerTest, IdleFramesMakeNoRaycast) {
    Target(&canvas->transform());
    RectTransform* label = Centered("Label", &canvas->transform(), {300, 300}, {100, 50});
    label->gameObject().AddComponent<Image>();
    RestAtCentre();
    app->Step();
    const std::uint64_t before = EventSystem::raycastCount();
    for (int frame = 0; frame < 30; ++frame) {
        // Labels that follow the map write their place every frame, mostly unchanged.
        label->SetAnchoredPosition({300, 300});
        app->Step();
    }
    EXPECT_EQ(EventSystem::raycastCount(), before);
    EXPECT_EQ(EventSystem::currentHovered(), &image->gameObject());
    // A moving pointer is raycast again.
    Input::QueuePointer(PointerAction::Move, centre + glm::vec2(1, 0));
    app->Step();
    EXPECT_EQ(EventSystem::raycastCount(), before + 1);
}

TEST_F(RestingPointerTest, ChangesUnderARestingPointerGiveEnterAndExit) {
    struct Case {
        const char* name;
        bool startsHidden;  // the target starts inactive
        std::function<void(Parts&)> change;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"appears", true, [](Parts& f) { f.target->gameObject().SetActive(true); }, {"enter"}},
        {"moves away", false,
         [](Parts& f) {
             static_cast<RectTransform&>(f.target->transform()).SetAnchoredPosition({400, 0});
         },
         {"enter", "exit"}},
        {"is disabled", false, [](Parts& f) { f.image->SetEnabled(false); }, {"enter", "exit"}},
        // An inactive object hears no exit, as when the pointer leaves it.
        {"is deactivated", false, [](Parts& f) { f.target->gameObject().SetActive(false); }, {"enter"}},
        {"shrinks", false, [](Parts& f) { f.target->transform().SetLocalScale({0.01f, 0.01f, 1}); }, {"enter", "exit"}},
        {"stops catching touches", false, [](Parts& f) { f.image->SetRaycastTarget(false); }, {"enter", "exit"}},
        {"is let through by its group", false,
         [](Parts& f) { f.target->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"enter", "exit"}},
        {"is covered by a new element", false,
         [](Parts& f) {
             Centered("Cover", &f.canvas->transform(), {0, 0}, {400, 400})->gameObject().AddComponent<Image>();
         },
         {"enter", "exit"}},
        {"is covered by a canvas raised above", false,
         [](Parts& f) {
             Canvas* other = Canvas::CreateRoot("Other", -1);
             Centered("Cover", &other->transform(), {0, 0}, {400, 400})->gameObject().AddComponent<Image>();
             f.app->Step();  // below the target: nothing changes under the pointer
             other->sortingOrder = 5;
         },
         {"enter", "exit"}},
        {"shrinks with its canvas' scale", false,
         [](Parts& f) {
             f.canvas->gameObject().GetComponent<CanvasScaler>()->referenceResolution = {10800.0f, 19200.0f};
         },
         {"enter", "exit"}},
        {"leaves a screen that changes size", false, [](Parts&) { Screen::SetSize(1080, 1000); },
         {"enter", "exit"}},
        {"moves under a hidden parent", false,
         [](Parts& f) {
             RectTransform* hidden = Centered("Hidden", &f.canvas->transform(), {0, 0}, {400, 400});
             hidden->gameObject().SetActive(false);
             // Reparenting keeps the object active itself; its hierarchy hides it.
             f.target->transform().SetParent(hidden);
         },
         {"enter"}},
        {"loses its parent's size", false,
         [](Parts& f) {
             RectTransform* box = Centered("Box", &f.canvas->transform(), {0, 0}, {400, 400});
             f.target->transform().SetParent(box, false);
             static_cast<RectTransform&>(f.target->transform()).SetAnchors({0, 0}, {1, 1});
             static_cast<RectTransform&>(f.target->transform()).SetSizeDelta({0, 0});
             f.app->Step();
             box->SetSizeDelta({0, 0});
         },
         {"enter", "exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        HoverLog* target = Target(&canvas->transform());
        if (c.startsHidden) target->gameObject().SetActive(false);
        RestAtCentre();
        app->Step();
        Parts parts{canvas, image, target, app.get()};
        c.change(parts);
        app->Step();
        app->Step();
        EXPECT_EQ(target->events, c.events);
        const bool over = c.events.back() == "enter" && target->gameObject().activeInHierarchy();
        EXPECT_EQ(EventSystem::currentHovered() == &image->gameObject(), over);
    }
}

}  // namespace
