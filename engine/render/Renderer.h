// Renderer: draws a scene's cameras and interface into the current frame. Two backends:
// GL (desktop, also offscreen) and null (headless: nothing drawn). Created by the platform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {

class Scene;
class UIDrawList;

// RGBA pixels, rows top-down.
struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int uiVertices = 0;
    // With CPU timing on (SetCpuTiming), this thread's CPU time in the last Render: the
    // engine's own parts, the cameras' render lists and the overlay passes' draw list (no
    // GL call inside either), and the submission (GL calls, so mostly the driver's work
    // on this thread, and the few lines issuing them). 0 with timing off.
    std::int64_t listCpuNs = 0;
    std::int64_t overlayCpuNs = 0;
    std::int64_t submitCpuNs = 0;
};

class Renderer {
public:
    using ProcLoader = void* (*)(const char*);
    virtual ~Renderer() = default;
    // Draws every enabled camera (by depth), then the interface, into a width x height frame.
    virtual void Render(Scene& scene, int width, int height) = 0;
    // Where that frame lies in a larger window (black bars beside it); the default is the
    // whole window. ReadPixels then reads the whole window.
    void SetWindow(int originX, int windowWidth, int windowHeight) {
        originX_ = originX;
        windowWidth_ = windowWidth;
        windowHeight_ = windowHeight;
    }
    // Reads the frame just drawn; false without a frame buffer.
    virtual bool ReadPixels(Image8& image) = 0;
    // Waits until the GPU has finished what was submitted.
    virtual void Finish() {}
    virtual std::string description() const = 0;
    const RenderStats& stats() const { return stats_; }
    // Opt-in, for benchmarks and diagnostics: a thread clock read costs a system call on
    // some kernels, a few per frame.
    void SetCpuTiming(bool on) { cpuTiming_ = on; }
    // CPU time consumed by the calling thread so far (not wall time: a thread the machine
    // takes the core from is not charged, nor are the driver's own worker threads).
    static std::int64_t ThreadCpuNs();

    // Appends the triangles of something drawn over every camera, in screen pixels.
    using OverlayPass = std::function<void(const Scene& scene, int width, int height, UIDrawList& list)>;
    // Overlay passes fill one list in the order they were added; it is drawn last. The
    // renderer knows none of them: the platform that assembles it adds the interface and
    // the developer overlay (Platform::InstallOverlayPasses).
    void AddOverlayPass(OverlayPass pass) { overlayPasses_.push_back(std::move(pass)); }

    // The GL 3.3 core backend on the current context, or why it cannot be made.
    static Expected<std::unique_ptr<Renderer>> CreateGL(ProcLoader loader);
    static std::unique_ptr<Renderer> CreateNull();

protected:
    RenderStats stats_;
    bool cpuTiming_ = false;
    int originX_ = 0, windowWidth_ = 0, windowHeight_ = 0;  // 0: the frame is the window
    std::vector<OverlayPass> overlayPasses_;
};

}  // namespace engine
