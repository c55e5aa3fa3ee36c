// DevGui: Dear ImGui for developer aids (speed buttons, frame rate, log viewer). It draws
// through the interface pass of the renderer, on top of everything; positions are screen
// pixels from the top left, as ImGui has them. Off until enabled; headless it still runs
// frames (so code calling it works) but draws nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Application;
class UIDrawList;

// How a row of an outline window is coloured.
enum class DevGuiTone { Normal, Dim, Active, Good, Bad };
struct DevGuiRow {
    int depth = 0;  // indentation steps
    std::string text;
    DevGuiTone tone = DevGuiTone::Normal;
};

class DevGui {
public:
    // Creates the ImGui context and joins the application's frame (once).
    static void Enable(Application& app);
    static void Disable();
    static bool enabled();

    // Draws every later frame's text with the face in `file` (a .ttf, or face `faceIndex`
    // of a .ttc) at `pixelSize`, with the glyphs of printable ASCII and of `glyphs` (the
    // captions the caller will draw, Chinese ones included: ImGui's own font has none).
    // False, keeping the font in use, when the file cannot be read.
    static bool UseFont(const std::string& file, int faceIndex, float pixelSize, const std::string& glyphs);

    // Immediate-mode helpers; valid between the frame's input and render.
    static void Label(float x, float y, const std::string& text);
    // A button at a pixel rectangle; true on the frame it is clicked.
    static bool Button(float x, float y, float width, float height, const std::string& label);
    // Text centred in a pixel rectangle, in `color` (RGBA 0..1) at `pixelSize`.
    static void Caption(float x, float y, float width, float height, const std::string& text, const float color[4],
                        float pixelSize);

    // A movable window titled `title` (first placed at x, y): the rows indented by depth
    // and coloured by tone, Active ones highlighted, then `pairs` as a two-column table.
    // Returns the index of the row clicked this frame, or -1. The title must be unique
    // among the windows of a frame (text after "##" is not shown).
    static int OutlineWindow(const std::string& title, float x, float y, const std::vector<DevGuiRow>& rows,
                             const std::vector<std::pair<std::string, std::string>>& pairs);

    // Called by the renderer: ends the ImGui frame and appends its triangles.
    static void AppendDrawData(UIDrawList& list, int width, int height);
};

}  // namespace engine
