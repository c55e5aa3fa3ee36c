// SpritePainter: a small anti-aliased rasteriser for the game's interface and effect
// pictures. Shapes are signed distance functions in pixels (negative inside); each fill
// composes a colour over the picture with coverage from the distance, so edges are smooth
// without supersampling. Coordinates: pixels from the top-left corner, y down.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace tools {

class SpritePainter {
  public:
    // Distance in pixels from a point to a shape's edge, negative inside.
    using Shape = std::function<float(glm::vec2)>;

    SpritePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) RGBA bytes, rows from the top.
    std::vector<std::uint8_t> Rgba() const;

    // Composes `color` over the picture wherever the shape covers a pixel.
    void Fill(const Shape& shape, glm::vec4 color);
    // The band of `width` pixels around the shape's edge (centred on it).
    void Stroke(const Shape& shape, float width, glm::vec4 color);
    // A fill whose alpha falls off from `inner` inside the shape to 0 at `outer` outside:
    // glows and soft dots.
    void Glow(const Shape& shape, float inner, float outer, glm::vec4 color);

    static Shape Circle(glm::vec2 centre, float radius);
    static Shape RoundedRect(glm::vec2 min, glm::vec2 max, float radius);
    // A closed polygon, either winding.
    static Shape Polygon(std::vector<glm::vec2> points);
    // A segment with round ends.
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Offset(Shape a, float by);

  private:
    void Compose(int x, int y, glm::vec4 color, float coverage);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;  // straight colour, alpha in w
};

}  // namespace tools
