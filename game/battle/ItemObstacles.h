// ItemObstacles: an obstacle of the city (a wall, a rock). Its footprint on the ground
// blocks links: four corners V0, V1, V4, V5 with the sides V0-V1, V4-V5, V0-V4, V1-V5.
// Obstacles are pooled like buildings; the record is the description's own. Touches
// reach it through its touch area (ItemObstaclesCubeMouse, of the input layer).
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/ObstaclesInfo.h"
#include "game/framework/MyBehaviourLoop.h"

class ItemObstacles : public MyBehaviourLoop<ItemObstacles> {
  public:
    static constexpr const char* EventOnClick = "ItemObstaclesEventOnClick";

    engine::Ref<engine::MeshRenderer> m_meshRenderer;
    // The renderer whose mesh gives the footprint when m_Footprint is not set: the
    // corners of its mesh bounds on the ground, in that renderer's object space.
    engine::Ref<engine::MeshRenderer> m_meshFilter;
    // The footprint's corners V0, V1, V4, V5 as (x, z) in the obstacle's own space;
    // used when it holds four entries.
    std::vector<glm::vec2> m_Footprint;
    std::shared_ptr<ObstaclesInfo> m_Info;

    // An obstacle from the pool, or a new instance of "ItemObstacles", under the
    // Obstacles layer; nullptr when the template is missing.
    static ItemObstacles* Create();
    void SetInit(const std::shared_ptr<ObstaclesInfo>& info);

    // The footprint's corners V0, V1, V4, V5 in world space; false when the obstacle has
    // none (no corners set and no mesh), in which case it blocks nothing.
    bool WorldFootprint(std::array<glm::vec3, 4>& corners) const;

  protected:
    void OnCreated() override;
    void OnDestroy() override;
};
