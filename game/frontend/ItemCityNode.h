// ItemCityNode: one city on the map of cities: a round node on the winding road (left and
// right in turn), its number, the stars of its best win and its best time; the next city
// to win in orange, the cities won in green. A touch plays the city (the map decides how).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/PoolItemBase.h"

// A row of the map: what its node shows.
struct CityNodeInfo {
    int level = 0;
    int stars = 0;          // best stars, 0 for the city still to win
    float bestTime = 0.0f;  // best time, 0 for none
    bool current = false;   // the level counter's city
};

class ItemCityNode : public PoolItemBase {
  public:
    engine::Ref<engine::RectTransform> m_Node;  // the round button, moved left or right
    engine::Ref<engine::Image> m_NodeImage;
    engine::Ref<engine::Text> m_Number;
    std::vector<engine::Ref<engine::Image>> m_Stars;
    engine::Ref<engine::Text> m_Best;
    std::vector<engine::Ref<engine::RectTransform>> m_Road;  // dots of the road down to the next row's node

    // `obj` holds a CityNodeInfo; anything else leaves the row as it was.
    void SetInit(const std::any& obj) override;
    void Btn_Play();
    const CityNodeInfo& info() const { return m_info; }

    // The horizontal place of a level's node: the road winds left and right.
    static float NodeX(int level);
    static constexpr float kRowHeight = 270.0f;  // the template's row

  private:
    CityNodeInfo m_info;
    float m_nodeY = 0.0f;  // the node's height in the row, as the template places it
};
