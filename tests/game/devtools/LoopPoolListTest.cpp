// The recycling scroll list on its developer scene and on small lists: row objects bounded
// by the view, rows placed and filled as the view scrolls, never a row before the first
// or past the last.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/devtools/ItemLoopPoolTest.h"
#include "game/frontend/LoopPool.h"
#include "game/devtools/LoopPoolTest.h"
#include "game/util/CommonFunction.h"
#include "tests/game/devtools/DevtoolsFixture.h"

namespace {

using devtoolstest::DevtoolsFixture;

class LoopPoolList : public DevtoolsFixture {
  protected:
    LoopPool* MakeScene() {
        LoopPoolTest* scene = CommonFunction::InstanceTemplate<LoopPoolTest>("LoopPoolTest", MakeCanvas());
        EXPECT_NE(scene, nullptr);
        return scene ? scene->m_loopPool.get() : nullptr;
    }
    // Every active row object shows a row of the list, each row at most once, and the
    // rows shown are consecutive from the first visible one.
    static void ExpectRowsInRange(const LoopPool& pool, int rows) {
        const std::vector<int> shown = pool.ShownRows();
        std::vector<int> active;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const bool isActive = pool.m_pool[k]->gameObject().activeSelf();
            EXPECT_EQ(isActive, shown[k] >= 0) << "row object " << k;
            if (shown[k] < 0) continue;
            EXPECT_GE(shown[k], 0);
            EXPECT_LT(shown[k], rows);
            active.push_back(shown[k]);
        }
        ASSERT_FALSE(active.empty());
        EXPECT_EQ(active.front(), pool.m_index);
        for (std::size_t k = 1; k < active.size(); ++k) EXPECT_EQ(active[k], active[k - 1] + 1);
    }
};

TEST_F(LoopPoolList, FiveThousandRowsInAViewOfTenUseThirteenRowObjects) {
    LoopPool* pool = MakeScene();
    ASSERT_NE(pool, nullptr);
    Frames(2);  // the scene fills the list on its first frame
    ASSERT_EQ(pool->m_InfoList.size(), 5000u);
    EXPECT_FLOAT_EQ(pool->size, 100.0f);
    EXPECT_FLOAT_EQ(pool->viewSize(), 1000.0f);
    EXPECT_EQ(pool->m_poolCount, 13);
    EXPECT_EQ(pool->m_pool.size(), 13u);
    EXPECT_TRUE(pool->isFull);
    EXPECT_EQ(pool->m_indexMax, 5000 - 13);
    EXPECT_FLOAT_EQ(pool->contenSize(), 500000.0f);
    EXPECT_FLOAT_EQ(pool->posZero, (500000.0f - 100.0f) * 0.5f);
    EXPECT_FLOAT_EQ(pool->BarValue(), 1.0f);
    // The top row shows "描述  0" at the top of the content.
    auto* first = dynamic_cast<ItemLoopPoolTest*>(pool->m_pool[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_des->text(), "描述  0");
    const auto* rect = dynamic_cast<engine::RectTransform*>(&first->transform());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, pool->posZero);
}

TEST_F(LoopPoolList, ScrollingFastToBothEndsShowsOnlyRowsOfTheList) {
    LoopPool* pool = MakeScene();
    ASSERT_NE(pool, nullptr);
    Frames(2);
    const int rows = 5000;
    const int objectsBefore = static_cast<int>(pool->m_pool.size());
    // Jumps across the whole list, to both ends and past them, a frame each.
    engine::Random::InitState(7);
    const float jumps[] = {0.0f, 1.0f, -3.0f, 4.0f, 0.0001f, 0.9999f, 0.5f, 0.0f, 1.0f};
    for (float bar : jumps) {
        pool->SetBarValue(bar);
        Frames(1);
        ExpectRowsInRange(*pool, rows);
    }
    for (int i = 0; i < 200; ++i) {
        pool->SetBarValue(engine::Random::Range(-0.5f, 1.5f));
        Frames(1);
        ExpectRowsInRange(*pool, rows);
    }
    // At the bottom the last row is shown, in the last place of the content.
    pool->SetBarValue(0.0f);
    Frames(1);
    const std::vector<int> shown = pool->ShownRows();
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), rows - 1);
    EXPECT_EQ(pool->m_index, rows - 13);
    EXPECT_EQ(static_cast<int>(pool->m_pool.size()), objectsBefore) << "scrolling makes no row objects";
}

struct ShortList {
    int rows;
    std::size_t objects;  // row objects made
    int active;           // of them shown
};

class LoopPoolShortLists : public LoopPoolList, public ::testing::WithParamInterface<ShortList> {};

TEST_P(LoopPoolShortLists, MakeNoMoreRowObjectsThanRows) {
    const ShortList c = GetParam();
    LoopPool* pool = MakeScene();
    ASSERT_NE(pool, nullptr);
    // Before the scene's own first frame fills it: a list of our own.
    pool->gameObject().GetComponent<LoopPoolTest>()->SetEnabled(false);
    std::vector<std::any> rows;
    for (int i = 0; i < c.rows; ++i) rows.emplace_back(LoopPoolTestInfo{"row " + std::to_string(i)});
    pool->SetList(std::move(rows));
    pool->ReSet();
    Frames(3);
    EXPECT_EQ(pool->m_poolCount, 13);
    EXPECT_EQ(pool->m_pool.size(), c.objects);
    int active = 0;
    for (const auto& item : pool->m_pool) active += item->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(pool->m_index, 0) << "a short list never scrolls to a negative first row";
    pool->SetBarValue(0.0f);
    Frames(1);
    EXPECT_EQ(pool->GetCurrentIndex(), std::max(0, c.rows - 13)) << "the bottom shows the last row last";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoopPoolShortLists,
                         ::testing::Values(ShortList{5, 5, 5},    // five rows: five objects
                                           ShortList{0, 1, 0},    // empty: the measuring object, hidden
                                           ShortList{1, 1, 1},
                                           ShortList{13, 13, 13},
                                           ShortList{14, 13, 13}),
                         [](const auto& p) { return "Rows" + std::to_string(p.param.rows); });

}  // namespace
