// ItemCityNode: a city of the map.
#include "game/frontend/ItemCityNode.h"

#include "engine/core/GameObject.h"
#include "game/frontend/PanelCityMap.h"
#include "game/frontend/PanelWin.h"
#include "game/util/CommonFunction.h"

namespace {

constexpr glm::vec4 kWon{0.30f, 0.74f, 0.36f, 1.0f};      // the menu's green
constexpr glm::vec4 kCurrent{0.98f, 0.62f, 0.16f, 1.0f};  // the menu's orange
constexpr float kSwing = 190.0f;                           // how far the road winds
constexpr float kRoadFromNode = 135.0f;  // below the node's stars
constexpr float kRoadToNode = 85.0f;     // above the next node

}  // namespace

float ItemCityNode::NodeX(int level) {
    // Four steps a swing: centre, right, centre, left, ...
    static constexpr float kPlaces[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    return kSwing * kPlaces[static_cast<unsigned>(level) % 4u];
}

void ItemCityNode::SetInit(const std::any& obj) {
    const auto* info = std::any_cast<CityNodeInfo>(&obj);
    if (!info) return;
    m_info = *info;
    // Named after its city, so a script finds a city's node by its number.
    gameObject().SetName("City" + std::to_string(m_info.level));
    const float x = NodeX(m_info.level);
    if (engine::RectTransform* node = m_Node.get()) {
        m_nodeY = node->anchoredPosition().y;
        node->SetAnchoredPosition({x, m_nodeY});
    }
    if (engine::Image* image = m_NodeImage.get()) image->color = m_info.current ? kCurrent : kWon;
    CommonFunction::SetLabel(m_Number.get(), std::to_string(m_info.level));
    for (std::size_t i = 0; i < m_Stars.size(); ++i)
        if (engine::Image* star = m_Stars[i].get())
            CommonFunction::SetSprite(star, static_cast<int>(i) < m_info.stars ? "UI_Star" : "UI_StarEmpty");
    if (engine::Text* best = m_Best.get()) {
        best->gameObject().SetActive(!m_info.current);
        if (!m_info.current)
            CommonFunction::SetLabel(best, m_info.bestTime > 0.0f ? "最佳 " + PanelWin::TimeText(m_info.bestTime) + " 秒"
                                                                  : std::string());
        // The label sits on the side of the node away from the road's swing.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&best->transform()))
            rect->SetAnchoredPosition({x <= 0.0f ? x + 250.0f : x - 250.0f, rect->anchoredPosition().y});
    }
    // The road runs as dots from under this node's stars down to the top of the next
    // city's node; the newest city has none below it.
    const float nextX = NodeX(m_info.level + 1);
    const glm::vec2 from{x, m_nodeY - kRoadFromNode}, to{nextX, m_nodeY - kRowHeight + kRoadToNode};
    for (std::size_t i = 0; i < m_Road.size(); ++i)
        if (engine::RectTransform* dot = m_Road[i].get()) {
            const float t = m_Road.size() > 1 ? static_cast<float>(i) / static_cast<float>(m_Road.size() - 1) : 0.5f;
            dot->SetAnchoredPosition(from + (to - from) * t);
            dot->gameObject().SetActive(!m_info.current);
        }
}

void ItemCityNode::Btn_Play() { PanelCityMap::PlayCity(m_info.level); }
