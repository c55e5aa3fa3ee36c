// The obstacle's touch area.
#include "game/input/ItemObstaclesCubeMouse.h"

#include "engine/core/GameObject.h"
#include "game/battle/ItemObstacles.h"
#include "game/framework/DispathMethod.h"

// Finds its obstacle among the parents unless the template set one; a touch-down then passes on
// that obstacle's record, or does nothing when either is missing.
void ItemObstaclesCubeMouse::OnCreated() {
    if (!m_ItemObstacles) m_ItemObstacles = gameObject().GetComponentInParent<ItemObstacles>();
}

void ItemObstaclesCubeMouse::OnTouchDown() {
    const ItemObstacles* obstacle = m_ItemObstacles.get();
    if (obstacle && obstacle->m_Info)
        DispathMethod::dispathEvent(ItemObstacles::EventOnClick, obstacle->m_Info);
}
