// ComponentCast gives dynamic_cast's answer, the first time and from its table after:
// exact classes, bases, interfaces at an offset (cross casts), and "not one", over more
// classes than the table first holds.
#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Interface {
    virtual ~Interface() = default;
    int marker = 7;
};
struct Base : Component {};
struct Derived : Base {};
// The interface comes second, so its part sits at an offset from the Component part.
struct WithInterface : Component, Interface {
    double payload = 1.0;
};
struct DerivedWithInterface : Derived, Interface {};

template <int N>
struct Numbered : Component {};

template <class T>
void ExpectLikeDynamicCast(Component* c) {
    for (int round = 0; round < 2; ++round) {  // the first answer is asked, the second remembered
        SCOPED_TRACE(round);
        EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c));
        EXPECT_EQ(ComponentCast<T>(static_cast<const Component*>(c)), dynamic_cast<const T*>(c));
    }
}

TEST(ComponentCast, AnswersAsDynamicCastForEveryKindOfTarget) {
    Scene scene;
    GameObject* go = scene.CreateObject("o");
    std::vector<Component*> all = {&go->transform(), go->AddComponent<Base>(), go->AddComponent<Derived>(),
                                   go->AddComponent<WithInterface>(), go->AddComponent<DerivedWithInterface>()};
    for (Component* c : all) {
        SCOPED_TRACE(TypeName(typeid(*c)));
        ExpectLikeDynamicCast<Transform>(c);
        ExpectLikeDynamicCast<Base>(c);
        ExpectLikeDynamicCast<Derived>(c);
        ExpectLikeDynamicCast<WithInterface>(c);
        ExpectLikeDynamicCast<Interface>(c);
    }
    Interface* cross = ComponentCast<Interface>(all[3]);
    ASSERT_NE(cross, nullptr);
    EXPECT_NE(static_cast<void*>(cross), static_cast<void*>(all[3]));  // really at an offset
    EXPECT_EQ(cross->marker, 7);
    EXPECT_EQ(ComponentCast<Interface>(static_cast<Component*>(nullptr)), nullptr);
}

template <int... N>
std::vector<Component*> AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
    return {go->AddComponent<Numbered<N>>()...};
}

TEST(ComponentCast, KeepsEveryClassApartAsTheTableGrows) {
    Scene scene;
    GameObject* go = scene.CreateObject("o");
    const std::vector<Component*> all = AddNumbered(go, std::make_integer_sequence<int, 40>{});
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ComponentCast<Numbered<5>>(all[i]) != nullptr, i == 5);
            EXPECT_EQ(ComponentCast<Component>(all[i]), all[i]);
        }
    EXPECT_EQ(go->GetComponent<Numbered<33>>(), all[33]);
}

}  // namespace
}  // namespace engine
