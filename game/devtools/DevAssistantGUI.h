// DevAssistantGUI: the developer overlay's grid of immediate-mode buttons (Dear ImGui
// through DevGui): a switch, the game speeds from 8x down to 0.01x, the player's level
// counter down and up, and the developer views: the behaviour trees of the city and the
// level editor. The grid is measured once, on the first frame, from the screen size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/framework/MyBehaviour.h"

class DevAssistantGUI : public MyBehaviour {
  public:
    // The captions' look: centred in the cell, white tinted green, sized by the screen.
    struct FontStyle {
        int fontSize = 28;
        bool bold = true;
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct Cell {
        int left = 0, top = 0, width = 0, height = 0;
    };

    static constexpr int kMinFontSize = 8;  // the smallest caption drawn, pixels
    int 水平个数 = 4;  // columns
    int 竖直个数 = 24;  // rows
    int x = 0, y = 0;  // column and row pitch, pixels
    int w = 0, h = 0;  // button size, pixels
    int index = 0;     // the grid cell of the next button while drawing
    bool isHide = true;  // only the switch is drawn
    FontStyle fontStyle;
    bool showTrees = false;  // the behaviour-tree view is open

    // The cell of grid index i.
    Cell CellAt(int i) const;
    // The captions drawn this frame, in order, with their cells (tests, the automation).
    const std::vector<std::pair<int, std::string>>& drawn() const { return m_drawn; }
    // The buttons' actions.
    static void SetSpeed(float scale);
    static void LevelMinus();  // "LocalKeyNewLevel" = NewLevel - 1, past the property
    static void LevelPlus();   // NewLevel + 1 through the property
    void OpenEditor();
    // Presses the button of that caption (the automation; the grid presses by pointer).
    bool Press(const std::string& caption);

  protected:
    void OnCreated() override;
    void OnStart() override;
    void Update() override;

  private:
    void DrawButton(const std::string& caption, const std::function<void()>& action);
    std::vector<std::pair<int, std::string>> m_drawn;
    std::string m_pressed;  // a press asked for by Press, run at the next draw
};
