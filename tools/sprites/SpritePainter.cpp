// Shapes as distance functions and their composition onto the picture.
#include "tools/sprites/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace tools {

// Pixels lie row by row, and each starts with zero alpha, so the first colour laid on a pixel is
// stored unmixed.
SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, glm::vec4(0.0f)) {}

std::vector<std::uint8_t> SpritePainter::Rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const glm::vec4& p : pixels_) {
        // Fully transparent pixels keep a white colour so filtered edges do not darken.
        const glm::vec4 c = p.w <= 0.0f ? glm::vec4(1, 1, 1, 0) : p;
        // Values are clamped before rounding, so a channel above 1 becomes 255 instead of
        // wrapping; 0.5 gives 127.5 and rounds to 128.
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f)));
    }
    return out;
}

void SpritePainter::Compose(int x, int y, glm::vec4 color, float coverage) {
    const float a = std::clamp(color.w * coverage, 0.0f, 1.0f);
    // Leaving here for zero alpha also keeps outA above zero, which the division below needs.
    if (a <= 0.0f) return;
    glm::vec4& dst = pixels_[std::size_t(y) * width_ + x];
    const float outA = a + dst.w * (1.0f - a);
    // Each colour is weighted by its own alpha, then divided by the joint alpha to stay straight.
    // White at 0.5 over opaque black gives grey 0.5 with alpha 1; over an empty pixel it stays
    // white with alpha 0.5.
    const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

void SpritePainter::Fill(const Shape& shape, glm::vec4 color) {
    // The distance is taken at the pixel's centre: on the edge it gives coverage 0.5, half a pixel
    // inside gives 1, half a pixel outside gives 0.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Compose(x, y, color, std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f));
}

void SpritePainter::Stroke(const Shape& shape, float width, glm::vec4 color) {
    // The absolute distance folds inside onto outside, so a width of 6 reaches 3 pixels to either
    // side of the edge.
    Fill([&](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, color);
}

void SpritePainter::Glow(const Shape& shape, float inner, float outer, glm::vec4 color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float d = shape({x + 0.5f, y + 0.5f});
            // 1 at `inner` pixels inside the edge, 0 at `outer` pixels outside, smooth between.
            float t = std::clamp((outer - d) / std::max(1e-3f, outer + inner), 0.0f, 1.0f);
            // This smoothing flattens both ends of the ramp and leaves 0, 0.5 and 1 where they
            // are.
            t = t * t * (3.0f - 2.0f * t);
            Compose(x, y, color, t);
        }
}

SpritePainter::Shape SpritePainter::Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

SpritePainter::Shape SpritePainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    // The core is shrunk by the radius and grown again in the result, so the outer sides stay at
    // min and max: 10 to 54 with radius 4 has a half size of 18.
    const glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
}

SpritePainter::Shape SpritePainter::Polygon(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // Starting j at the last point closes the outline.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j], b = points[i];
            const glm::vec2 ab = b - a;
            const float t =
                std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
            best = std::min(best, glm::length(p - (a + ab * t)));
            // Even-odd crossing of a ray toward +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y)
                inside = !inside;
        }
        // The nearest edge gives the size of the distance, and an odd number of crossings makes it
        // negative.
        return inside ? -best : best;
    };
}

SpritePainter::Shape SpritePainter::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        // The clamp keeps the nearest point between the ends, which rounds them; the floor under
        // the divisor turns equal ends into a circle.
        const float t =
            std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - radius;
    };
}

SpritePainter::Shape SpritePainter::Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SpritePainter::Shape SpritePainter::Subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside. With circles of radius 24 and 12, the centre gives
    // max(-24, 12) = 12, a hole.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

SpritePainter::Shape SpritePainter::Offset(Shape a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

}  // namespace tools
