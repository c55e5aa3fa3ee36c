// Image geometry, including the three fill methods.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// Populate relies on this range: 1 draws the whole rectangle and 0 draws nothing for a filled
// image.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = rectTransform()) {
        // Both anchors collapse onto the minimum one, so the anchored span is zero and sizeDelta
        // alone gives the size.
        rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
        rt->SetSizeDelta(sprite->size());
    }
}

void Image::Populate(UIDrawList& list, const ScreenRect& r, float groupAlpha, glm::vec4 clip) {
    const Color c = FinalColor(groupAlpha);
    // Returning on an empty rectangle also keeps zero out of the divisions below.
    if (c.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
    list.SetState(texture, false, grayscale(), clip);
    const glm::vec2 uv0 = sprite ? sprite->uvMin() : glm::vec2(0.0f);
    const glm::vec2 uv1 = sprite ? sprite->uvMax() : glm::vec2(1.0f);
    glm::vec2 mn = r.min, mx = r.max();
    if (preserveAspect && sprite && sprite->size().y > 0.0f) {
        const float aspect = sprite->size().x / sprite->size().y;
        glm::vec2 s = r.size;
        // A 100x100 rectangle with a 2:1 sprite has ratio 1, below 2, so the width stays 100 and
        // the height becomes 50, centred.
        if (s.x / s.y > aspect) s.x = s.y * aspect;
        else s.y = s.x / aspect;
        mn = r.center() - s * 0.5f;
        mx = mn + s;
    }
    const std::uint32_t packed = PackColor(c);
    // Maps a point of the drawn rectangle to the sprite's texture, so a partial fill crops the
    // picture instead of squashing it.
    auto uvAt = [&](glm::vec2 p) { return uv0 + (p - mn) / (mx - mn) * (uv1 - uv0); };
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        list.AddRect(mn, mx, uv0, uv1, packed);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 a = mn, b = mx;
        // With x from 0 to 200 and an amount of 0.25, origin 0 keeps 0..50 and any other origin
        // keeps 150..200.
        if (fillOrigin == 0) b[axis] = mn[axis] + (mx[axis] - mn[axis]) * fillAmount_;
        else a[axis] = mx[axis] - (mx[axis] - mn[axis]) * fillAmount_;
        list.AddRect(a, b, uvAt(a), uvAt(b), packed);
        return;
    }
    // Radial: a fan from the centre whose outline follows the rectangle's edge; the
    // corners inside the swept angle are added so the edges stay straight.
    const glm::vec2 centre = (mn + mx) * 0.5f;
    const glm::vec2 half = (mx - mn) * 0.5f;
    const float startAngles[4] = {-1.5707963f, 0.0f, 1.5707963f, 3.1415927f};  // bottom, right, top, left
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the top runs
    // from pi/2 down to 0, the right side.
    const float sweep = 6.2831853f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    // Follows the ray from the centre until it meets the nearer pair of sides; a ray almost
    // parallel to a pair gets a huge distance, so the other pair decides.
    auto edgePoint = [&](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    std::vector<float> angles{0.0f};
    for (int k = 0; k < 4; ++k) {
        const float corner = std::atan2(k < 2 ? half.y : -half.y, (k == 0 || k == 3) ? half.x : -half.x);
        // atan2 gives -pi..pi, which may be whole turns away from the sweep, so neighbouring turns
        // are tried too. On a square, the top-right corner seen from the top is -pi/4, inside a
        // clockwise quarter of -pi/2.
        for (int turn = -2; turn <= 2; ++turn) {
            const float rel = corner + 6.2831853f * float(turn) - start;
            if ((sweep > 0 && rel > 0 && rel < sweep) || (sweep < 0 && rel < 0 && rel > sweep)) angles.push_back(rel);
        }
    }
    angles.push_back(sweep);
    // Sorted in sweep direction so that each consecutive pair bounds one triangle; that quarter
    // gives 0, -pi/4, -pi/2 and so two triangles.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return sweep > 0 ? x < y : x > y; });
    const UIVertex vc{centre, uvAt(centre), packed};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 p0 = edgePoint(start + angles[i]), p1 = edgePoint(start + angles[i + 1]);
        list.AddTriangle(vc, {p0, uvAt(p0), packed}, {p1, uvAt(p1), packed});
    }
}

}  // namespace engine
