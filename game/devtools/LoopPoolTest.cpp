// The scroll list's developer scene: 5000 rows "描述  0" to "描述  4999".
#include "game/devtools/LoopPoolTest.h"

#include "game/devtools/LoopPoolTestInfo.h"

void LoopPoolTest::OnStart() {
    LoopPool* pool = m_loopPool.get();
    if (!pool) return;
    std::vector<std::any> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) rows.emplace_back(LoopPoolTestInfo{"描述  " + std::to_string(i)});
    pool->SetList(std::move(rows));
    pool->ReSet();
}
