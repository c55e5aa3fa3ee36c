// The demo scene's objects and counters.
#include "tests/e2e/demo/DemoScene.h"

#include <map>
#include <string>

#include "engine/automation/AutomationServer.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TouchHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace demo {
namespace {

using namespace engine;

// Builds a fixed scene whose boxes and button do nothing but count. A touch-down on a box goes
// through its TouchCounter, and a button click through OnButtonClick, into one shared Counters
// object. The "demo" state provider turns that object into JSON. BuildDemoScene clears the
// counters before it makes the boxes, because MakeBox enters each box into them.
struct Counters {
    std::map<std::string, int> touches;
    int clicks = 0;
};

// The function-local static is built on first use and lasts until the program exits, so the plain
// click function and the captureless state provider can both reach it.
Counters& C() {
    static Counters c;
    return c;
}

// Counts touches on its object's hit area.
class TouchCounter : public Component, public ITouchHandler {
public:
    // Counts are keyed by object name, so two boxes with the same name would share one count.
    void OnTouchDown() override { ++C().touches[gameObject().name()]; }
};

GameObject* MakeBox(const std::string& name, glm::vec3 position, glm::vec3 scale, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(Mesh::Primitive("Box"), Material::Create(color, name));
    go->AddComponent<BoxCollider>();
    go->AddComponent<TouchCounter>();
    // Entering a zero here makes a box that was never touched still appear in the published state,
    // instead of being absent until its first touch.
    C().touches[name] = 0;
    return go;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    // The downcast holds only because the object was created with a RectTransform as its
    // transform.
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

void OnButtonClick() { ++C().clicks; }

}  // namespace

void BuildDemoScene() {
    // Must come before the MakeBox calls: a later reset would erase their zero entries. It also
    // drops counts left by an earlier build.
    C() = Counters{};
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0.0f, 6.0f, -10.0f});
    cameraObject->transform().LookAt({0.0f, 0.0f, 0.0f});
    cameraObject->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Primitive("Plane"), Material::Create({0.35f, 0.55f, 0.3f, 1.0f}, "Ground"));

    MakeBox("RedBox", {-2.5f, 0.5f, 2.0f}, glm::vec3(1.2f), {0.9f, 0.1f, 0.1f, 1.0f});
    MakeBox("GreenBox", {2.5f, 0.5f, 2.0f}, glm::vec3(1.2f), {0.1f, 0.8f, 0.1f, 1.0f});
    // FrontBox stands on the line from the camera to BackBox, covering its centre.
    MakeBox("BackBox", {0.0f, 1.0f, 4.0f}, glm::vec3(2.0f), {0.95f, 0.85f, 0.1f, 1.0f});
    // The line from the camera (0, 6, -10) to BackBox's centre (0, 1, 4) falls 5 over a depth of
    // 14. At z = -1 it is at y = 6 - 5 * 9/14, about 2.79, close above this box's centre at 2.5.
    // Moving the camera or either box can break the overlap.
    MakeBox("FrontBox", {0.0f, 2.5f, -1.0f}, glm::vec3(0.8f), {0.1f, 0.2f, 0.9f, 1.0f});
    // Near the camera and low: on screen it lies under the interface panel.
    MakeBox("CoveredBox", {0.0f, 0.5f, -5.5f}, glm::vec3(1.0f), {0.8f, 0.2f, 0.8f, 1.0f});

    Canvas* canvas = Canvas::CreateRoot("Canvas");
    Transform* root = &canvas->transform();
    // The anchors span the root's full bottom edge, so the width of 0 adds nothing to that span,
    // while 640 is the height itself.
    RectTransform* panel = MakeRect("Panel", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 640});
    panel->gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 0.92f};

    RectTransform* label = MakeRect("Label", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 160});
    Text* text = label->gameObject().AddComponent<Text>();
    text->SetText("关卡12");
    text->SetFontSize(120);
    text->alignment = TextAnchor::MiddleCenter;

    RectTransform* button = MakeRect("Button", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {420, 160});
    button->gameObject().AddComponent<Image>()->color = {0.95f, 0.6f, 0.1f, 1.0f};
    button->gameObject().AddComponent<Button>()->onClick.AddListener(Delegate<>(&OnButtonClick));
    // Anchored to all four corners with no extra size, the caption covers the whole button and its
    // text centres there.
    RectTransform* caption = MakeRect("Text", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text* captionText = caption->gameObject().AddComponent<Text>();
    captionText->SetText("Button");
    captionText->SetFontSize(64);
    captionText->color = colors::black;
    captionText->alignment = TextAnchor::MiddleCenter;

    // A marker pinned to the top-right corner; resizing must keep it there.
    RectTransform* corner = MakeRect("Corner", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {120, 120});
    corner->gameObject().AddComponent<Image>()->color = {1, 1, 1, 1};

    // The counters are read when the provider runs, not when it is registered, so each query sees
    // current values. Before any input the text starts {"clicks":0,"touches":{"BackBox":0, with
    // boxes in the map's name order.
    AutomationServer::RegisterStateProvider("demo", [] {
        std::string s = "{\"clicks\":" + std::to_string(C().clicks) + ",\"touches\":{";
        bool first = true;
        for (const auto& [name, count] : C().touches) {
            // The comma goes before every entry but the first. Names are inserted unescaped, so a
            // box name must contain no quotes or backslashes.
            s += (first ? "\"" : ",\"") + name + "\":" + std::to_string(count);
            first = false;
        }
        return s + "}}";
    });
}

}  // namespace demo
