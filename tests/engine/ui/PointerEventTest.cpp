// Pointer events through the event system, and the controls built on them.
#include <gtest/gtest.h>

#include "engine/ui/GraphicRaycaster.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using enginetest::Centered;

// Records every pointer event it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // In order of arrival. A test clears it between gestures to look at one of them alone.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

// Drives the engine through queued input and stepped frames, so a test covers the way from pointer
// to control and does not call handlers directly. Press, MoveTo and Release run one frame apiece,
// which lets a test look at the state in the middle of a gesture.
class PointerEventTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = Canvas::CreateRoot();
    }
    // The Image gives the button something for the raycast to hit. The listener keeps the pointer
    // to the counter, so the counter must live as long as the button can be clicked.
    Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size, int* clicks) {
        RectTransform* rt = Centered(name, parent, pos, size);
        rt->gameObject().AddComponent<Image>();
        Button* b = rt->gameObject().AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Move is queued ahead of Down in the same frame, so the pointer is already at the point when
    // the press arrives and "enter" comes before "down".
    void Press(glm::vec2 p) {
        Input::QueuePointer(PointerAction::Move, p);
        Input::QueuePointer(PointerAction::Down, p);
        app->Step();
    }
    void MoveTo(glm::vec2 p) {
        Input::QueuePointer(PointerAction::Move, p);
        app->Step();
    }
    // Queues no Move of its own: to let go somewhere else, call MoveTo first.
    void Release(glm::vec2 p) {
        Input::QueuePointer(PointerAction::Up, p);
        app->Step();
    }
    Canvas* canvas = nullptr;
    const glm::vec2 centre{540, 960};
};

TEST_F(PointerEventTest, ClickGoesToTheTopMostReceiverOnly) {
    int under = 0, over = 0;
    MakeButton("Under", &canvas->transform(), {0, 0}, {300, 300}, &under);
    MakeButton("Over", &canvas->transform(), {0, 0}, {100, 100}, &over);
    Tap(centre);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // x = 660 is inside the lower button, which spans 390 to 690, and outside the upper one, which
    // ends at 590.
    Tap(centre + glm::vec2(120, 0));  // only the lower one there
    EXPECT_EQ(under, 1);
    // Nothing lies at this corner, so the sum stays at the two clicks from before.
    Tap({10, 10});
    EXPECT_EQ(under + over, 2);
}

TEST_F(PointerEventTest, SortingOrderAndOverrideSortingDecideWhatIsOnTop) {
    int first = 0, second = 0, popup = 0;
    // The order of 5 puts this canvas above the one from SetUp, whatever order their buttons are
    // created in.
    Canvas* high = Canvas::CreateRoot("High", 5);
    MakeButton("A", &high->transform(), {0, 0}, {200, 200}, &first);
    MakeButton("B", &canvas->transform(), {0, 0}, {200, 200}, &second);  // created later, sorted lower
    Tap(centre);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A nested canvas that overrides sorting leaves its parent's order.
    RectTransform* holder = Centered("Holder", &canvas->transform(), {0, 0}, {200, 200});
    Canvas* nested = holder->gameObject().AddComponent<Canvas>();
    nested->overrideSorting = true;
    // Above the 5 of the "High" canvas, so the popup would win the tap if only the drawing order
    // counted.
    nested->sortingOrder = 10;
    MakeButton("Popup", holder, {0, 0}, {200, 200}, &popup);
    Tap(centre);  // drawn on top, but without a raycaster its touches pass through
    EXPECT_EQ(popup, 0);
    EXPECT_EQ(first, 2);
    // The raycaster belongs on the object with the nested canvas. Once it is there the popup takes
    // the tap, and A below it no longer hears of it.
    GraphicRaycaster* ray = holder->gameObject().AddComponent<GraphicRaycaster>();
    Tap(centre);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(first, 2);
    // A disabled raycaster counts as none: the tap falls through to A again.
    ray->SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(first, 3);
}

TEST_F(PointerEventTest, GroupsCanLetTouchesThroughOrDisableControls) {
    int under = 0, over = 0;
    MakeButton("Under", &canvas->transform(), {0, 0}, {300, 300}, &under);
    Button* top = MakeButton("Over", &canvas->transform(), {0, 0}, {300, 300}, &over);
    // The group sits on the button's own object and still governs it. A separate parent is not
    // needed.
    CanvasGroup* group = top->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(over, 0);  // hit but not interactable: it still blocks what is below
    EXPECT_EQ(under, 0);
    group->SetBlocksRaycasts(false);
    Tap(centre);
    EXPECT_EQ(under, 1);
    group->SetBlocksRaycasts(true);
    group->interactable = true;
    // Now the group allows everything and the button itself is switched off, which has to stop the
    // click just as well.
    top->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(over, 0);
    top->gameObject().SetActive(false);
    Tap(centre);
    // 2 and not 3: the tap on the switched off button did not reach the lower one. Only making the
    // upper object inactive opened the way.
    EXPECT_EQ(under, 2);
}

TEST_F(PointerEventTest, EventsArriveInOrderAndReleasingElsewhereIsNoClick) {
    RectTransform* rt = Centered("Target", &canvas->transform(), {0, 0}, {100, 100});
    rt->gameObject().AddComponent<Image>();
    Recorder* r = rt->gameObject().AddComponent<Recorder>();
    // The second gesture starts without "enter" because letting go here does not count as leaving,
    // so the pointer is still inside.
    Press(centre);
    Release(centre);
    EXPECT_EQ(r->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    r->events.clear();
    Press(centre);
    MoveTo({10, 10});
    Release({10, 10});
    // "up" goes to the object that was pressed, even though the pointer has left it. The click is
    // missing because the release was not over it.
    EXPECT_EQ(r->events, (std::vector<std::string>{"down", "exit", "up"}));
}

TEST_F(PointerEventTest, DraggingAScrollViewMovesItAndCancelsTheClickBelow) {
    RectTransform* view = Centered("View", &canvas->transform(), {0, 0}, {400, 400});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
    // Hangs from the view's top edge and is 1200 high in a view of 400, which leaves 800 to
    // scroll.
    RectTransform* content = enginetest::MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    scroll->SetContent(content);
    int clicks = 0;
    MakeButton("Item", content, {0, 0}, {300, 100}, &clicks);
    // MakeButton put the item in the middle of the content, outside the view. Anchored to the top
    // and 100 down, its centre is at y = 1060, within the view's 760 to 1160.
    static_cast<RectTransform*>(&content->GetChild(0)->gameObject().transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
    static_cast<RectTransform*>(&content->GetChild(0)->gameObject().transform())->SetAnchoredPosition({0, -100});
    const glm::vec2 item = static_cast<RectTransform*>(content->GetChild(0))->GetScreenRect().center();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // showing the top

    // A small wobble is still a click.
    Press(item);
    // 4 pixels stay below the drag threshold. They must not scroll either, or the offset of
    // exactly 200 checked further down would be wrong.
    MoveTo(item + glm::vec2(0, 4));
    Release(item + glm::vec2(0, 4));
    EXPECT_EQ(clicks, 1);

    // A drag scrolls and is no click.
    Press(item);
    MoveTo(item + glm::vec2(0, 60));
    MoveTo(item + glm::vec2(0, 200));
    Release(item + glm::vec2(0, 200));
    EXPECT_EQ(clicks, 1);
    // The content follows the whole way from the press, including the first 60 pixels that turned
    // it into a drag.
    EXPECT_NEAR(content->GetScreenRect().max().y, view->GetScreenRect().max().y + 200, 1e-3f);
    // 1 is the top and 0 the bottom: 200 of the 800 scrollable pixels give 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 800.0f, 1e-4f);

    // Clamped at the ends.
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->GetScreenRect().min.y, view->GetScreenRect().min.y, 1e-3f);
    // The item is now scrolled out of the view port: the mask keeps touches off it.
    Tap(item);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ToggleFlipsAndTellsListeners) {
    RectTransform* rt = Centered("Toggle", &canvas->transform(), {0, 0}, {100, 100});
    rt->gameObject().AddComponent<Image>();
    Image* check = Centered("Check", rt, {0, 0}, {50, 50})->gameObject().AddComponent<Image>();
    // The check mark covers the point being tapped, so it is kept out of the raycast and the touch
    // lands on the toggle's own image.
    check->SetRaycastTarget(false);
    Toggle* toggle = rt->gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap(centre);
    Tap(centre);
    // A new toggle starts switched on, so the first tap reports false.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The second argument keeps listeners from being told. The toggle was on after two taps, so
    // this is a real change: the graphic goes, while the count stays at 2.
    toggle->SetIsOn(false, false);
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PointerEventTest, InputFieldTakesTypedTextWhileFocused) {
    RectTransform* rt = Centered("Field", &canvas->transform(), {0, 0}, {400, 100});
    rt->gameObject().AddComponent<Image>();
    Text* text = Centered("Text", rt, {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
    InputField* field = rt->gameObject().AddComponent<InputField>();
    field->SetTextComponent(text);
    // Counts characters, not bytes: the two Chinese characters take six bytes in UTF-8 and still
    // leave room for three digits.
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });

    // Text that arrives without focus is dropped, not kept for later: the field holds none of it
    // after the tap.
    Input::QueueText("ignored");  // not focused yet
    app->Step();
    EXPECT_EQ(field->text(), "");
    Tap(centre);
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("关卡");
    app->Step();
    Input::QueueText("123");
    app->Step();
    EXPECT_EQ(field->text(), "关卡123");
    Input::QueueText("4");  // over the limit
    app->Step();
    EXPECT_EQ(field->text(), "关卡123");
    // Down and up are queued together, and two frames are run. One press must still remove exactly
    // one character.
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueKey(KeyCode::Backspace, false);
    app->StepFrames(2);
    // Reads the Text component instead of the field, which shows that edits reach what is
    // displayed.
    EXPECT_EQ(text->text(), "关卡12");
    // Return ends the edit: listeners get the final text and the focus goes.
    Input::QueueKey(KeyCode::Return, true);
    app->Step();
    EXPECT_EQ(ended, "关卡12");
    EXPECT_FALSE(field->isFocused());
    Tap(centre);
    Tap({10, 10});  // a press elsewhere drops the focus
    EXPECT_FALSE(field->isFocused());
}

}  // namespace

namespace {

using namespace engine;
using enginetest::Centered;

// The bar is 400 wide and centred, so it runs from x = 340 to 740. The range of 10 to 20 does not
// start at zero, which catches a value mistaken for a fraction of the bar.
class SliderTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = Canvas::CreateRoot();
        RectTransform* bar = Centered("Bar", &canvas->transform(), {0, 0}, {400, 40});
        bar->gameObject().AddComponent<Image>();
        slider = bar->gameObject().AddComponent<Slider>();
        fill = Centered("Fill", bar, {0, 0}, {0, 0});
        // Stretched with no extra size, the fill covers exactly the area between its anchors, so
        // moving anchorMax.x is enough to show the value.
        fill->SetAnchors({0, 0}, {1, 1});
        slider->fillRect = fill;
        slider->minValue = 10;
        slider->maxValue = 20;
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    // The pointer travels in four equal moves with a frame for each, so the slider sees a real
    // drag and not one jump. From 440 to 640 it passes 490, 540 and 590.
    void DragAcross(float fromX, float toX, float y) {
        Input::QueuePointer(PointerAction::Move, {fromX, y});
        Input::QueuePointer(PointerAction::Down, {fromX, y});
        app->Step();
        for (int i = 1; i <= 4; ++i) {
            Input::QueuePointer(PointerAction::Move, {fromX + (toX - fromX) * i / 4.0f, y});
            app->Step();
        }
        Input::QueuePointer(PointerAction::Up, {toX, y});
        app->Step();
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    // What the listener was told, in order. Silent or unchanged sets leave no entry.
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedAndMovesTheFill) {
    slider->SetValue(15);
    EXPECT_EQ(slider->value(), 15);
    // The fill shows the place within the range, not the value: (15 - 10) / (20 - 10) = 0.5.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    slider->SetValue(20);  // unchanged: nobody hears of it
    slider->wholeNumbers = true;
    // Rounds to the nearest whole number, 13, and the false keeps it from listeners, so the list
    // below ends at 20.
    slider->SetValue(12.6f, false);
    EXPECT_EQ(slider->value(), 13);
    EXPECT_EQ(heard, (std::vector<float>{15, 20}));
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    const ScreenRect r = static_cast<RectTransform&>(slider->transform()).GetScreenRect();
    const float y = r.center().y;
    // A quarter along the bar is 10 + 0.25 * 10 = 12.5, and three quarters is 17.5.
    DragAcross(r.min.x + r.size.x * 0.25f, r.min.x + r.size.x * 0.75f, y);
    EXPECT_NEAR(slider->value(), 17.5f, 0.05f);
    EXPECT_NEAR(heard.front(), 12.5f, 0.05f);  // the press itself set it first
    slider->SetInteractable(false);
    // From end to end, this drag would leave the value at 20 if the slider still listened.
    DragAcross(r.min.x, r.max().x, y);
    EXPECT_NEAR(slider->value(), 17.5f, 0.05f);
}

}  // namespace
