// Building the overlay triangle lists.
#include "engine/render/UIDrawList.h"

namespace engine {

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UIDrawList::SetState(const std::shared_ptr<Texture>& texture, bool alphaMask, bool grayscale, glm::vec4 clip) {
    if (!commands.empty()) {
        UIDrawCommand& last = commands.back();
        if (last.texture == texture && last.alphaMask == alphaMask && last.grayscale == grayscale && last.clip == clip)
            return;
        if (last.indexCount == 0) {
            last.texture = texture;
            last.alphaMask = alphaMask;
            last.grayscale = grayscale;
            last.clip = clip;
            return;
        }
    }
    UIDrawCommand c;
    c.texture = texture;
    c.alphaMask = alphaMask;
    c.grayscale = grayscale;
    c.clip = clip;
    c.indexOffset = static_cast<std::uint32_t>(indices.size());
    commands.push_back(std::move(c));
}

void UIDrawList::AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                         glm::vec2 ud, std::uint32_t color) {
    if (commands.empty()) SetState(nullptr, false, false, {0, 0, -1, -1});
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, ua, color});
    vertices.push_back({b, ub, color});
    vertices.push_back({c, uc, color});
    vertices.push_back({d, ud, color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands.back().indexCount += 6;
}

void UIDrawList::AddRect(glm::vec2 mn, glm::vec2 mx, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color) {
    // uvMin belongs to the bottom-left corner.
    AddQuad(mn, {mx.x, mn.y}, mx, {mn.x, mx.y}, uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}, color);
}

void UIDrawList::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    if (commands.empty()) SetState(nullptr, false, false, {0, 0, -1, -1});
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    commands.back().indexCount += 3;
}

}  // namespace engine
