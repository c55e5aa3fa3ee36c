// SDL2 window and GL context. The context asks for 3.3 core; the renderer keeps to what
// GLES 3 also has so a phone build can share it.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
SDL_Window* W(void* w) { return static_cast<SDL_Window*>(w); }
int g_videoUsers = 0;
}  // namespace

Expected<std::unique_ptr<Window>> Window::Open(const PlatformOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(std::string("SDL video init failed: ") + SDL_GetError());
    ++g_videoUsers;
#ifdef __EMSCRIPTEN__
    // The page's canvas speaks WebGL2, which is GL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> window(new Window());
    window->title_ = options.title;
    window->flags_ = flags;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    window->context_ = SDL_GL_CreateContext(W(window->window_));
    if (!window->context_) return Fail(std::string("cannot create an OpenGL context (3.3 core, or WebGL2 in a browser): ") + SDL_GetError());
    SDL_GL_MakeCurrent(W(window->window_), static_cast<SDL_GLContext>(window->context_));
    window->fullscreen_ = options.fullscreen;
    window->fixedSurface_ = window->videoDriver() == "offscreen";
    window->SetVsync(options.vsync);
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(W(window_));
    if (g_videoUsers > 0 && --g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() { SDL_GL_SwapWindow(W(window_)); }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window_), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window_), &w, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    if (fixedSurface_) {
        Recreate(width, height);
        return;
    }
    SDL_SetWindowSize(W(window_), width, height);
}

// SDL's offscreen driver makes a window's EGL surface once, at the size the window is
// created with, and resizing only changes the size SDL reports: a grown window drew its
// old corner and read back transparent pixels everywhere else. A window made at the new
// size takes over the same context, so every GL object survives.
void Window::Recreate(int width, int height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(W(window_), &w, &h);
    if (w == width && h == height) return;
    const auto failed = [&] {
        Log::Warning("cannot resize the window to " + std::to_string(width) + "x" + std::to_string(height) + ": " +
                     SDL_GetError());
    };
    const Uint32 flags = (flags_ & ~Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP)) | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* fresh =
        SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!fresh) return failed();
    if (SDL_GL_MakeCurrent(fresh, static_cast<SDL_GLContext>(context_)) != 0) {
        failed();
        SDL_DestroyWindow(fresh);
        SDL_GL_MakeCurrent(W(window_), static_cast<SDL_GLContext>(context_));
        return;
    }
    SDL_DestroyWindow(W(window_));
    window_ = fresh;
    SetVsync(vsync_);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(W(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetVsync(bool vsync) {
    vsync_ = vsync;
    // Not every driver can sync (offscreen cannot); the frame pacer covers that case.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
        Log::Info(std::string("vsync unavailable: ") + SDL_GetError());
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace engine
