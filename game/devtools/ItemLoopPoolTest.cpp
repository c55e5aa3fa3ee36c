// A row of the scroll list's developer scene.
#include "game/devtools/ItemLoopPoolTest.h"

void ItemLoopPoolTest::SetInit(const std::any& obj) {
    const auto* info = std::any_cast<LoopPoolTestInfo>(&obj);
    if (!info) return;
    m_info = *info;
    if (engine::Text* text = m_des.get()) text->SetText(m_info.des);
}
