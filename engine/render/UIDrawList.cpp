// Building the overlay triangle lists, and regrouping them into fewer draws.
#include "engine/render/UIDrawList.h"

#include <algorithm>
#include <numeric>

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


namespace {

bool SameState(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.texture == b.texture && a.alphaMask == b.alphaMask && a.grayscale == b.grayscale && a.clip == b.clip;
}

// What a command can touch, as a closed box of pixel centres: its vertices' bounds, within
// its scissor widened by a pixel (the backend rounds the clip to whole pixels).
struct Box {
    glm::vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace

void UIDrawList::Batch(std::size_t first) {
    if (first >= commands.size()) return;
    const std::size_t n = commands.size() - first;
    if (n < 2 || n > kMaxBatched) return;
    const UIDrawCommand* cmd = commands.data() + first;
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
        for (std::uint32_t k = cmd[i].indexOffset; k < cmd[i].indexOffset + cmd[i].indexCount; ++k) {
            b.min = glm::min(b.min, vertices[indices[k]].position);
            b.max = glm::max(b.max, vertices[indices[k]].position);
        }
        if (cmd[i].clip.z >= 0.0f) {
            b.min = glm::max(b.min, glm::vec2(cmd[i].clip.x, cmd[i].clip.y) - 1.0f);
            b.max = glm::min(b.max, glm::vec2(cmd[i].clip.x + cmd[i].clip.z, cmd[i].clip.y + cmd[i].clip.w) + 1.0f);
        }
        boxes[i] = b;
    }
    // A command's level: at least that of every earlier command it overlaps, and above it
    // when their states differ. Drawing level by level, one draw per state within a level,
    // keeps every overlapping pair in order; commands of one level and state that overlap
    // keep their order inside their draw.
    std::vector<std::uint32_t> level(n, 0), state(n);
    std::vector<std::size_t> firstOfState;  // a representative command per distinct state
    for (std::size_t i = 0; i < n; ++i) {
        if (cmd[i].indexCount == 0) continue;
        std::uint32_t s = 0;
        while (s < firstOfState.size() && !SameState(cmd[firstOfState[s]], cmd[i])) ++s;
        if (s == firstOfState.size()) firstOfState.push_back(i);
        state[i] = s;
        for (std::size_t j = 0; j < i; ++j) {
            if (cmd[j].indexCount == 0 || !boxes[i].Overlaps(boxes[j])) continue;
            level[i] = std::max(level[i], level[j] + (state[j] == state[i] ? 0u : 1u));
        }
    }
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return level[a] != level[b] ? level[a] < level[b] : state[a] < state[b];
    });
    // The regrouped tail: indices per draw in the new order, then one command per draw.
    const std::uint32_t base = cmd[0].indexOffset;
    std::vector<std::uint32_t> tail;
    tail.reserve(indices.size() - base);
    std::vector<UIDrawCommand> merged;
    for (std::size_t k = 0; k < n; ++k) {
        const UIDrawCommand& c = cmd[order[k]];
        if (c.indexCount == 0) continue;
        if (merged.empty() || !SameState(merged.back(), c)) {
            UIDrawCommand m = c;
            m.indexOffset = base + static_cast<std::uint32_t>(tail.size());
            m.indexCount = 0;
            merged.push_back(std::move(m));
        }
        tail.insert(tail.end(), indices.begin() + c.indexOffset, indices.begin() + c.indexOffset + c.indexCount);
        merged.back().indexCount += c.indexCount;
    }
    std::copy(tail.begin(), tail.end(), indices.begin() + base);
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(first), commands.end());
    for (UIDrawCommand& m : merged) commands.push_back(std::move(m));
}

}  // namespace engine
