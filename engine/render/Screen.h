// Screen: size of the drawing surface in pixels. The desktop platform keeps it in step
// with the window; headless runs and tests set it directly. The interface layout and the
// camera read it every frame, so a change re-anchors everything on the next query.
// For a portrait program (SetPortrait), a window wider than tall holds a portrait screen
// of its height, 9:16, centred between two bars (a phone game held upright): width() and
// height() are that screen's, and originX() is where it starts in the window.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    static float dpi() { return dpi_; }
    // Called by the platform on start and on every resize.
    static void SetSize(int width, int height);
    // The window's size: the screen is all of it, or for a landscape window of a portrait
    // program the portrait part in the middle.
    static void SetWindowSize(int width, int height);
    static void SetPortrait(bool portrait) { portrait_ = portrait; }
    static bool portrait() { return portrait_; }
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    static int originX() { return originX_; }
    static void SetFullScreenFlag(bool fullScreen) { fullScreen_ = fullScreen; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // Back to the portrait default of 540 x 960 (tests).
    static void Reset();

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline int windowWidth_ = 540;
    static inline int windowHeight_ = 960;
    static inline int originX_ = 0;
    static inline bool portrait_ = false;
    static inline bool fullScreen_ = false;
    static inline float dpi_ = 96.0f;
};

}  // namespace engine
