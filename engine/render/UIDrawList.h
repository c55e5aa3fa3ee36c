// UIDrawList: what is drawn over the cameras in one frame (the interface, developer
// overlays) as textured, coloured triangles in screen pixels (origin bottom left), split
// into commands by texture, mode and clip rectangle. Built on the CPU by the renderer's
// overlay passes (engine/ui's CanvasBatcher, engine/gui's DevGui), submitted by the GL
// backend. The vertex layout matches Dear ImGui's, so developer overlays need no copy.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Texture;

struct UIVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint32_t color;  // RGBA bytes
};

struct UIDrawCommand {
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    bool alphaMask = false;            // texture holds coverage in its red channel (glyphs)
    bool grayscale = false;
    glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};  // x, y, width, height; negative width: none
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

class UIDrawList {
public:
    void Clear();
    // Starts a new command unless the last one has the same state.
    void SetState(const std::shared_ptr<Texture>& texture, bool alphaMask, bool grayscale, glm::vec4 clip);
    // Corners a..d counter-clockwise from bottom left.
    void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                 glm::vec2 ud, std::uint32_t color);
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    // Regroups the commands from `first` on into as few as the picture allows: a command
    // may move ahead of earlier ones it does not overlap on screen and join an earlier
    // command of its state, so any two commands that share a pixel keep their order and
    // every pixel is blended exactly as before. Long lists (more than kMaxBatched
    // commands) stay as they are.
    void Batch(std::size_t first = 0);
    static constexpr std::size_t kMaxBatched = 2048;

    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
};

}  // namespace engine
