// The obstacle component: pool take, set-up and its footprint on the ground.
#include "game/battle/ItemObstacles.h"

#include <algorithm>

#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

ItemObstacles* ItemObstacles::Create() {
    return CommonFunction::PushItem("ItemObstacles", LayerControl::Obstacles.get(), m_recycleItem);
}

void ItemObstacles::OnCreated() { m_loopItems.emplace_back(this); }

void ItemObstacles::OnDestroy() {
    auto& items = m_loopItems;
    items.erase(std::remove(items.begin(), items.end(), engine::Ref<ItemObstacles>(this)),
                items.end());
}

void ItemObstacles::SetInit(const std::shared_ptr<ObstaclesInfo>& info) {
    m_Info = info;
    if (m_Info) m_Info->m_Owner = &gameObject();
}

bool ItemObstacles::WorldFootprint(std::array<glm::vec3, 4>& corners) const {
    if (m_Footprint.size() == 4) {
        const engine::Transform& t = transform();
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = t.TransformPoint({m_Footprint[i].x, 0.0f, m_Footprint[i].y});
        return true;
    }
    const engine::MeshRenderer* renderer = m_meshFilter.get();
    if (!renderer || !renderer->mesh() || renderer->mesh()->vertices.empty()) return false;
    // The bottom of the mesh's bounds, corners in the order V0, V1, V4, V5: the sides
    // V0-V1 and V4-V5 run along x, V0-V4 and V1-V5 along z.
    const engine::Bounds& b = renderer->mesh()->bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    const engine::Transform& t = renderer->transform();
    corners[0] = t.TransformPoint({lo.x, lo.y, lo.z});
    corners[1] = t.TransformPoint({hi.x, lo.y, lo.z});
    corners[2] = t.TransformPoint({lo.x, lo.y, hi.z});
    corners[3] = t.TransformPoint({hi.x, lo.y, hi.z});
    return true;
}
