// GLRenderer: the OpenGL 3.3 core backend (kept to the GLES 3 subset). Meshes are drawn
// instanced from RenderList batches with flat shading from screen-space derivatives; the
// interface and developer overlays are one alpha-blended pass on top.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class GLRenderer final : public Renderer {
public:
    // Loads the entry points and builds the programs on the current context.
    static Expected<std::unique_ptr<GLRenderer>> Create(ProcLoader loader);
    ~GLRenderer() override;

    void Render(Scene& scene, int width, int height) override;
    bool ReadPixels(Image8& image) override;
    void Finish() override;
    std::string description() const override { return description_; }

private:
    GLRenderer() = default;
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        std::uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int vertexCount = 0;  // indices
    };
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        std::uint64_t version = 0;
        unsigned name = 0;
    };
    Expected<void> Init();
    void FenceFrame();
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    unsigned Upload(const std::shared_ptr<Texture>& texture);
    void DrawList(const RenderList& list);
    void DrawUI(const UIDrawList& list, int width, int height);
    void Purge();

    std::string description_;
    unsigned meshProgram_ = 0, uiProgram_ = 0;
    // Instances go through a ring of buffers that only grow: a fresh allocation every
    // frame costs the software driver page faults on the calling thread, and a ring slot
    // is never still in use by a frame in flight.
    static constexpr int kInstanceRing = 3;
    unsigned instanceBuffers_[kInstanceRing] = {};
    std::size_t instanceCapacity_[kInstanceRing] = {};
    int instanceSlot_ = 0;
    unsigned instanceBuffer_ = 0;  // the ring slot of the current frame
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    int width_ = 0, height_ = 0;  // the frame buffer read back: the whole window
    int uiOriginX_ = 0;           // where the frame starts in it (scissor rectangles)
    // The fence of the last frame submitted (a GLsync). Each frame waits for the one
    // before it: a driver that never presents (a pbuffer has no swap) would otherwise
    // queue every frame's commands and buffers, and memory grows without bound.
    void* frameFence_ = nullptr;
    long long frames_ = 0;
    RenderList list_;
    UIDrawList ui_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    struct {
        int viewProj, cameraPos, sunDir, sunColor, ambient, useTexture, texture;
    } meshU_{};
    struct {
        int screen, texture, alphaMask, grayscale;
    } uiU_{};
};

}  // namespace engine
