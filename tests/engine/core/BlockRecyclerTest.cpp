// BlockRecycler: a freed block is the next one handed out of its size class, so tables
// whose entries come and go stop allocating once warm.
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/core/BlockRecycler.h"

namespace {

using engine::BlockRecycler;

// Gives blocks back to BlockRecycler and checks by address which later request receives them,
// first with raw sizes and then through a hash map's allocator.
TEST(BlockRecycler, ABlockGivenBackIsTakenAgainBySizesOfItsClass) {
    struct Case {
        std::size_t given, taken;
    };
    // Both sizes of a pair lie in one 16-byte step: 24 and 17 share 17 to 32, 512 and 497 share
    // 497 to 512.
    for (const Case c : {Case{1, 16}, Case{24, 17}, Case{64, 49}, Case{512, 497}}) {
        void* block = BlockRecycler::Take(c.given);
        BlockRecycler::Give(block, c.given);
        void* again = BlockRecycler::Take(c.taken);
        EXPECT_EQ(again, block) << c.given << " then " << c.taken;
        BlockRecycler::Give(again, c.taken);
    }
}

TEST(BlockRecycler, ClassesKeepTheirOwnBlocks) {
    void* small = BlockRecycler::Take(16);
    BlockRecycler::Give(small, 16);
    // The 16-byte block is free here, so a list shared between classes could hand it out.
    void* larger = BlockRecycler::Take(32);
    EXPECT_NE(larger, small);
    EXPECT_EQ(BlockRecycler::Take(16), small);
    BlockRecycler::Give(small, 16);
    BlockRecycler::Give(larger, 32);
}

TEST(BlockRecycler, AHashMapOnItReusesTheNodeOfAnErasedEntry) {
    std::unordered_map<int, int, std::hash<int>, std::equal_to<int>,
                       engine::RecyclingAllocator<std::pair<const int, int>>>
        map;
    // Buckets are allocated up front, so no rehash comes between the two inserts.
    map.reserve(16);
    const int* first = &map.emplace(1, 10).first->second;
    map.erase(1);
    const int* second = &map.emplace(2, 20).first->second;
    EXPECT_EQ(second, first);
}

}  // namespace
