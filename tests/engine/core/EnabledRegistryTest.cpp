// The registry of enabled instances: enabling order where it matters, constant-time
// removal that keeps every moved item's slot right where it does not.
#include "engine/core/EnabledRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Item {
    std::size_t slot = EnabledRegistry<Item>::kNoSlot;
};

using Items = std::vector<Item*>;

TEST(EnabledRegistry, KeepsTheOrderOfEnablingAcrossRemovals) {
    EnabledRegistry<Item> registry;
    Item a, b, c;
    registry.Add(&a);
    registry.Add(&b);
    registry.Add(&c);
    registry.Remove(&a);
    EXPECT_EQ(registry.items(), (Items{&b, &c}));
    registry.Remove(&a);  // not there: nothing changes
    registry.Add(&a);
    EXPECT_EQ(registry.items(), (Items{&b, &c, &a}));
}

TEST(EnabledRegistry, UnorderedRemovalMovesTheLastItemAndItsSlot) {
    EnabledRegistry<Item> registry;
    Item a, b, c, d;
    for (Item* i : {&a, &b, &c, &d}) registry.AddUnordered(i, &Item::slot);
    registry.RemoveUnordered(&b, &Item::slot);
    EXPECT_EQ(registry.items(), (Items{&a, &d, &c}));
    EXPECT_EQ(b.slot, EnabledRegistry<Item>::kNoSlot);
    // Every item still finds itself through its slot, so later removals hit the right place.
    for (std::size_t i = 0; i < registry.items().size(); ++i) EXPECT_EQ(registry.items()[i]->slot, i);
    registry.RemoveUnordered(&c, &Item::slot);  // the last one
    registry.RemoveUnordered(&b, &Item::slot);  // removed before: nothing changes
    EXPECT_EQ(registry.items(), (Items{&a, &d}));
    registry.RemoveUnordered(&a, &Item::slot);
    EXPECT_EQ(registry.items(), (Items{&d}));
    EXPECT_EQ(d.slot, 0u);
}

}  // namespace
}  // namespace engine
