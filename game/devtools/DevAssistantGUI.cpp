// The developer overlay's buttons.
#include "game/devtools/DevAssistantGUI.h"

#include <algorithm>

#include "engine/bt/TreeDebugView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/DevGui.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"
#include "game/battle/Data.h"
#include "game/devtools/Dev.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"
#include "game/resources/RenderFonts.h"

namespace {

// One speed button: the text it shows, which is also what Press matches, and the time scale it
// sets.
struct Speed {
    const char* caption;
    float scale;
};
// Table order is grid order. With four columns the eight speeds fill the second and third rows,
// cells 4 to 11.
constexpr Speed kSpeeds[] = {{"1倍速", 1.0f},    {"2倍速", 2.0f},     {"4倍速", 4.0f},    {"8倍速", 8.0f},
                             {"0.5倍速", 0.5f},  {"0.25倍速", 0.25f}, {"0.1倍速", 0.1f},  {"0.01倍速", 0.01f}};
// The characters requested from the font in OnStart. A new caption needs its characters added
// here.
constexpr const char* kGlyphs = "开关倍速关卡减加行为树编辑()0123456789.";

// Puts the current level counter in place of the first "{0}": at level 5, "关卡减1({0})" becomes
// "关卡减1(5)". Press has to be given this finished text, not the pattern.
std::string WithLevel(const char* pattern) {
    std::string text = pattern;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(Data::Instance().NewLevel()));
    return text;
}

}  // namespace

void DevAssistantGUI::OnCreated() {
    if (engine::Application* app = engine::Application::Current()) engine::DevGui::Enable(*app);
}

void DevAssistantGUI::OnStart() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // The grid's counts come from a template or the registry: a count below one has no
    // cells to divide the screen into.
    if (水平个数 < 1 || 竖直个数 < 1) {
        MyDebug::LogError("DevAssistantGUI: a grid of " + std::to_string(水平个数) + " x " + std::to_string(竖直个数) +
                          " is refused; the grid is 4 x 24");
        水平个数 = 4;
        竖直个数 = 24;
    }
    // Integer division, so leftover pixels stay unused at the right and bottom edges. A 1080 x
    // 1920 screen with 4 x 24 cells gives a pitch of 270 x 80, buttons of 266 x 76 with a 4-pixel
    // gap, and captions of 28 pixels.
    x = width / 水平个数;
    y = height / 竖直个数;
    w = x - 4;
    h = y - 4;
    fontStyle.fontSize = width * 28 / 1080;
    // A window too small for the grid (under 39 pixels wide the captions round to 0,
    // which no font can be made at) still draws it: one-pixel cells at the least and
    // the smallest legible captions.
    if (w < 1 || h < 1 || fontStyle.fontSize < kMinFontSize) {
        MyDebug::LogWarning("DevAssistantGUI: a window of " + std::to_string(width) + " x " + std::to_string(height) +
                            " is too small for the overlay's grid; its cells are at least 1 pixel and its captions " +
                            std::to_string(kMinFontSize) + " pixels");
        x = std::max(x, 1);
        y = std::max(y, 1);
        w = std::max(w, 1);
        h = std::max(h, 1);
        // Takes effect below a width of 309 pixels: 308 * 28 / 1080 rounds down to 7, which is
        // raised to 8.
        fontStyle.fontSize = std::max(fontStyle.fontSize, kMinFontSize);
    }
    fontStyle.bold = true;
    // ImGui's own face has no Chinese: the interface's face, at the captions' size.
    if (const auto font = RenderFonts::Get("MicroHei")) {
        const auto asset = LoadManager::LoadFont("MicroHei");
        engine::DevGui::UseFont(font->path(), asset ? asset->faceIndex : 0, static_cast<float>(fontStyle.fontSize),
                                kGlyphs);
    }
}

// Counts along a row first, then down. With four columns and a pitch of 270 x 80, index 13 is
// column 1 of row 3, so left is 270 and top is 240.
DevAssistantGUI::Cell DevAssistantGUI::CellAt(int i) const {
    return {x * (i % 水平个数), (i / 水平个数) * y, w, h};
}

void DevAssistantGUI::SetSpeed(float scale) { engine::Time::SetTimeScale(scale); }

void DevAssistantGUI::LevelMinus() {
    LocalData::SetInt(LocalKey::NewLevel, Data::Instance().NewLevel() - 1);
}

void DevAssistantGUI::LevelPlus() {
    Data& data = Data::Instance();
    data.SetNewLevel(data.NewLevel() + 1);
}

void DevAssistantGUI::OpenEditor() {
    // An editor that is already open is left alone. The new Dev keeps m_Level at 0, which lets the
    // editor choose the level.
    if (PanelLevelBtn::Current()) return;
    engine::GameObject::Create("Dev")->AddComponent<Dev>();
}

// Looks only at the captions recorded by the latest Update, so while the grid is folded just the
// switch can be pressed. The action does not run here; DrawButton runs it when it next draws that
// caption.
bool DevAssistantGUI::Press(const std::string& caption) {
    for (const auto& [cell, text] : m_drawn)
        if (text == caption) {
            m_pressed = caption;
            return true;
        }
    return false;
}

void DevAssistantGUI::DrawButton(const std::string& caption, const std::function<void()>& action) {
    const Cell c = CellAt(index);
    const auto fx = static_cast<float>(c.left), fy = static_cast<float>(c.top);
    // The button gets an id made from its index and no visible label, as ImGui hides what follows
    // "##". The text is drawn over it by Caption.
    const bool clicked = engine::DevGui::Button(fx, fy, static_cast<float>(c.width), static_cast<float>(c.height),
                                                "##" + std::to_string(index));
    if (clicked || m_pressed == caption) {
        // Cleared before the action runs, so one request fires once.
        m_pressed.clear();
        action();
    }
    const float green[4] = {fontStyle.color[0] * 0.3f, fontStyle.color[1], fontStyle.color[2] * 0.3f, fontStyle.color[3]};
    engine::DevGui::Caption(fx, fy, static_cast<float>(c.width), static_cast<float>(c.height), caption, green,
                            static_cast<float>(fontStyle.fontSize));
    // Recorded under the cell just used, before index moves on to the next button.
    m_drawn.emplace_back(index, caption);
    ++index;
}

void DevAssistantGUI::Update() {
    m_drawn.clear();
    index = 0;
    // The switch acts at once, so the test below already sees the new state and the grid folds or
    // unfolds within the same frame.
    DrawButton("开关", [this] { isHide = !isHide; });
    if (isHide) {
        // Drops a request for a button that is not being drawn, which would otherwise fire when
        // the grid is next unfolded.
        m_pressed.clear();
        return;
    }
    // Skips the rest of the switch's row, so the speeds start at the left of the second row.
    index = 水平个数;
    for (const Speed& speed : kSpeeds) {
        const float scale = speed.scale;
        DrawButton(speed.caption, [scale] { SetSpeed(scale); });
    }
    DrawButton(WithLevel("关卡减1({0})"), &DevAssistantGUI::LevelMinus);
    DrawButton(WithLevel("关卡加1({0})"), &DevAssistantGUI::LevelPlus);
    // The developer views, after the grid's own buttons.
    DrawButton("行为树", [this] { showTrees = !showTrees; });
    DrawButton("关卡编辑", [this] { OpenEditor(); });
    // A request that matched no caption this frame, for example one naming an outdated level
    // number, is dropped and not kept for later.
    m_pressed.clear();
    if (showTrees) {
        // Twelve buttons after the first row leave index at 16 with four columns. Adding a row
        // gives cell 20, so the trees start at row 5 with row 4 left empty.
        const Cell below = CellAt(index + 水平个数);
        engine::bt::TreeDebugView::DrawAll(12.0f, static_cast<float>(below.top));
    }
}
