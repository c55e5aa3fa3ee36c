// Desktop backend: SDL events to Input, window size to Screen, GL renderer, present.
#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

// Letters, digits and F1 to F12 map by their distance from the first key of the run, so KeyCode
// must keep each of these runs consecutive and in order: SDLK_c is SDLK_a + 2 and gives KeyCode::A
// + 2. A key without a mapping gives None, which BeginFrame does not queue.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        // Android's back button arrives as SDLK_AC_BACK and so acts as Escape.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

}  // namespace

// The window comes first because the renderer looks up its GL functions through it. On a failure
// the half-built platform is destroyed on return, so the destructor must cope with members that
// are still null.
Expected<std::unique_ptr<DesktopPlatform>> DesktopPlatform::Create(const PlatformOptions& options) {
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform());
    Expected<std::unique_ptr<Window>> window = Window::Open(options);
    if (!window) return Fail(window.error());
    p->window_ = std::move(*window);
    Expected<std::unique_ptr<Renderer>> renderer = Renderer::CreateGL(&Window::GetProcAddress);
    if (!renderer) return Fail(renderer.error());
    p->renderer_ = std::move(*renderer);
    InstallOverlayPasses(*p->renderer_);
    Screen::SetPortrait(options.portrait);
    // Follows SetPortrait because it copies Screen's origin into the renderer; a later change
    // there would not reach the renderer until the next sync.
    p->SyncScreen();
    Device::UseSystemState(true);
    Screen::SetFullScreenFlag(options.fullscreen);
    Log::Info("window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
              " on video driver " + p->window_->videoDriver() + ", " + p->renderer_->description());
    return p;
}

// The explicit resets keep this order whatever order the members are declared in.
DesktopPlatform::~DesktopPlatform() {
    renderer_.reset();  // GL objects go before the context
    window_.reset();
}

// SDL counts y down from the top, Screen up from the bottom, and x starts at Screen's origin. With
// originX 400 and height 800, window point (500, 100) becomes (100, 700). Nothing is clamped: a
// point left of the origin gets a negative x.
glm::vec2 DesktopPlatform::WindowToScreen(float x, float y) {
    return {x - static_cast<float>(Screen::originX()), static_cast<float>(Screen::height()) - y};
}

void DesktopPlatform::SyncScreen() {
    // Screen must take the new size first, since the next line reads its values back for the
    // renderer.
    Screen::SetWindowSize(window_->drawableWidth(), window_->drawableHeight());
    renderer_->SetWindow(Screen::originX(), Screen::windowWidth(), Screen::windowHeight());
}

void DesktopPlatform::BeginFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only sets a flag, so the events still queued behind it are handled too.
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                // SDL sends SIZE_CHANGED for resizes by the user and by the program alike. Pointer
                // events later in the same loop are already converted with the new size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointer(PointerAction::Move, WindowToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches also arrive as synthetic mouse events; the finger events handle them.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0, right is 1, and every other button, middle and side ones included, is
                // 2.
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                    WindowToScreen(float(e.button.x), float(e.button.y)), button);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the primary pointer until it lifts; others are ignored.
                if (e.type == SDL_FINGERDOWN && !hasPrimaryFinger_) {
                    hasPrimaryFinger_ = true;
                    // Example: finger 7 lands and becomes primary, then finger 9 lands and is
                    // dropped. When 7 lifts, 9 does not take over; the next finger to land does.
                    primaryFinger_ = static_cast<long long>(e.tfinger.fingerId);
                } else if (!hasPrimaryFinger_ || static_cast<long long>(e.tfinger.fingerId) != primaryFinger_) {
                    break;
                } else if (e.type == SDL_FINGERDOWN) {
                    // A second down from the primary finger is dropped, so Input gets no two Downs
                    // without an Up between them.
                    break;
                }
                // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a 1000x800
                // window is (500, 200) before the conversion.
                const glm::vec2 p =
                    WindowToScreen(e.tfinger.x * float(Screen::windowWidth()), e.tfinger.y * float(Screen::windowHeight()));
                const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                        : e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
                if (e.type == SDL_FINGERUP) hasPrimaryFinger_ = false;
                Input::QueuePointer(a, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Repeats are excluded, or holding the key would flip the mode again and again.
                // There is no break, so the key press still reaches Input as well.
                if (down && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    SetFullscreen(!window_->fullscreen());
                if (e.key.repeat) break;
                const KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::QueueKey(k, down);
                break;
            }
            // Typed characters come from here, with layout and shift already applied, and held
            // keys repeat here although their key events are dropped above.
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            default: break;
        }
    }
}

void DesktopPlatform::Render(Scene& scene) {
    // Not owned: the scene must stay alive for as long as SaveScreenshot may be called, or until
    // another scene is rendered.
    lastScene_ = &scene;
    renderer_->Render(scene, Screen::width(), Screen::height());
    if (present_) window_->Swap();
}

// Draws at Screen's present size, so after a resize the picture can differ in size from the last
// frame shown. No swap may come between the drawing and ReadPixels.
Expected<void> DesktopPlatform::SaveScreenshot(const std::string& path) {
    if (!lastScene_) return Fail("no frame rendered yet");
    // After a swap the back buffer's content is undefined, so the frame is drawn again;
    // the scene has not changed since, so the picture is the same.
    renderer_->Render(*lastScene_, Screen::width(), Screen::height());
    Image8 image;
    if (!renderer_->ReadPixels(image)) return Fail("cannot read the frame");
    return WritePng(path, image);
}

void DesktopPlatform::SetScreenSize(int width, int height) {
    window_->SetSize(width, height);
    // Syncs at once, so callers see the new size without waiting for the size event in the next
    // BeginFrame.
    SyncScreen();
}

void DesktopPlatform::SetFullscreen(bool fullscreen) {
    window_->SetFullscreen(fullscreen);
    // Asks the window for its state instead of using the argument, so the flag stays true to the
    // window if the switch did not happen.
    Screen::SetFullScreenFlag(window_->fullscreen());
    SyncScreen();
}

void DesktopPlatform::Finish() { renderer_->Finish(); }

}  // namespace engine
