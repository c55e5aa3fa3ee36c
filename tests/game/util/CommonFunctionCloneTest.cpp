// Copies of live scene objects and the clip lengths of an animator.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CommonFunction.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Clones small object trees in a live scene and compares the copies with their originals, then
// checks the map of clip lengths built from an animator. Linked carries plain values, references
// to an object and a component, and a list of references, and counts its Awake calls. The fixture
// registers those fields by name for the cloning to find, while Unregistered stays out of the
// registry to show what happens to such a component. The object form of CloneSceneObject returns
// the new root, the component form the matching component on it.
struct Linked : engine::Component {
    int m_Count = 0;
    std::string m_Name;
    Ref<GameObject> m_Target;
    Ref<Linked> m_Peer;
    std::vector<Ref<GameObject>> m_List;
    int awakened = 0;
    void Awake() override { ++awakened; }
};
struct Unregistered : engine::Component {};

class Cloning : public ::testing::Test {
protected:
    void SetUp() override {
        // The awakened counter is not among the registered fields, so the count seen on a copy
        // comes from its own Awake calls.
        engine::ComponentRegistry::Instance()
            .Register<Linked>("Linked")
            .Field("m_Count", &Linked::m_Count)
            .Field("m_Name", &Linked::m_Name)
            .Field("m_Target", &Linked::m_Target)
            .Field("m_Peer", &Linked::m_Peer)
            .Field("m_List", &Linked::m_List);
    }
    // The registry is shared by the whole process, so the type is taken out again before the next
    // test registers it.
    void TearDown() override { engine::ComponentRegistry::Instance().Unregister("Linked"); }
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return app.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    engine::Application app{"Game"};
};

TEST_F(Cloning, CopiesTheTreeFieldsAndTurnsInnerReferencesToTheCopy) {
    GameObject* outside = Make("outside");
    GameObject* original = Make("original");
    original->transform().SetLocalPosition({1, 2, 3});
    original->transform().SetLocalScale(glm::vec3(2.0f));
    original->transform().SetLocalEulerAngles({0, 30, 0});
    original->SetLayer(5);
    GameObject* child = Make("child", original);
    child->transform().SetLocalPosition({0, 4, 0});
    GameObject* hidden = Make("hidden", child);
    hidden->SetActive(false);
    Linked* root = original->AddComponent<Linked>();
    Linked* inner = child->AddComponent<Linked>();
    inner->SetEnabled(false);
    root->m_Count = 7;
    root->m_Name = "城";
    // The target is an inactive grandchild, so the reference has to be turned to the copy even for
    // an object that is switched off.
    root->m_Target = hidden;
    root->m_Peer = inner;
    // One reference into the tree, one out of it and one empty; the copy must keep their order and
    // the empty slot.
    root->m_List = {Ref<GameObject>(child), Ref<GameObject>(outside), Ref<GameObject>()};
    inner->m_Target = outside;
    original->AddComponent<Unregistered>();

    GameObject* parent = Make("parent");
    // The offset tells a reset position from a kept world position: the original at (1, 2, 3)
    // would otherwise get the local position (-99, 2, 3) under this parent.
    parent->transform().SetPosition({100, 0, 0});
    engine::Log::Capture log;
    GameObject* copy = CommonFunction::CloneSceneObject(original, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.Count("left out of the copy"), 1u);  // the unregistered component, with one line

    EXPECT_EQ(copy->name(), "original");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // Position and scale are reset on the root of the copy alone; the child below keeps its (0, 4,
    // 0).
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 30.0f, 1e-3f);  // the object form keeps rotation
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    // Stops here on a wrong count, since the next line indexes the first child.
    ASSERT_EQ(copy->transform().children().size(), 1u);
    GameObject* copiedChild = &copy->transform().children()[0]->gameObject();
    EXPECT_EQ(copiedChild->transform().localPosition(), glm::vec3(0, 4, 0));
    GameObject* copiedHidden = &copiedChild->transform().children()[0]->gameObject();
    EXPECT_FALSE(copiedHidden->activeSelf());

    Linked* copiedRoot = copy->GetComponent<Linked>();
    Linked* copiedInner = copiedChild->GetComponent<Linked>();
    ASSERT_TRUE(copiedRoot && copiedInner);
    EXPECT_EQ(copiedRoot->m_Count, 7);
    EXPECT_EQ(copiedRoot->m_Name, "城");
    EXPECT_EQ(copiedRoot->m_Target.get(), copiedHidden);
    EXPECT_EQ(copiedRoot->m_Peer.get(), copiedInner);
    ASSERT_EQ(copiedRoot->m_List.size(), 3u);
    EXPECT_EQ(copiedRoot->m_List[0].get(), copiedChild);
    EXPECT_EQ(copiedRoot->m_List[1].get(), outside);  // outside the copied tree: the same object
    EXPECT_EQ(copiedRoot->m_List[2].get(), nullptr);
    EXPECT_EQ(copiedInner->m_Target.get(), outside);
    EXPECT_FALSE(copiedInner->enabled());
    EXPECT_EQ(copiedRoot->awakened, 1);  // awakened once, when the finished copy went active

    // The original is untouched.
    EXPECT_EQ(root->m_Target.get(), hidden);
    // The reset to zero must happen on the copy, not on the object it was made from.
    EXPECT_EQ(original->transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(Cloning, ComponentFormReturnsTheCopysComponentAndResetsRotation) {
    GameObject* original = Make("original");
    original->transform().SetLocalEulerAngles({10, 20, 30});
    // Two components of one type on the same object: a lookup by type alone would return the
    // first, with m_Count 1, so the copy has to be matched by its place among them.
    Linked* a = original->AddComponent<Linked>();
    Linked* b = original->AddComponent<Linked>();
    a->m_Count = 1;
    b->m_Count = 2;
    Linked* copy = CommonFunction::CloneSceneObject(b);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, b);
    EXPECT_EQ(copy->m_Count, 2);  // the second Linked of the copy
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // A quaternion and its negative are the same rotation, hence the absolute value; a dot product
    // of 1 with the identity, written w first, means no rotation is left.
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);

    // An element with a RectTransform must get one in its copy too, with its anchors, not a plain
    // transform.
    GameObject* element = app.scene().CreateObject("element", nullptr, std::make_unique<engine::RectTransform>());
    static_cast<engine::RectTransform&>(element->transform()).SetAnchorMin({0.25f, 0.5f});
    GameObject* copiedElement = CommonFunction::CloneSceneObject(element);
    auto* rect = dynamic_cast<engine::RectTransform*>(&copiedElement->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.25f, 0.5f));

    // The casts choose between the object form and the component form, which a bare nullptr could
    // not do.
    EXPECT_EQ(CommonFunction::CloneSceneObject(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(CommonFunction::CloneSceneObject(static_cast<Linked*>(nullptr)), nullptr);
    Unregistered* loose = original->AddComponent<Unregistered>();
    engine::Log::Capture log;
    EXPECT_EQ(CommonFunction::CloneSceneObject(loose), nullptr);  // its copy has no such component
}

TEST(AnimationClips, LengthsByClipName) {
    engine::Application app{"Game"};
    auto* animator = app.scene().CreateObject("model")->AddComponent<engine::Animator>();
    // The stale entry shows that the map is emptied even when the animator has no clips yet.
    std::map<std::string, float> lengths{{"stale", 9.0f}};
    CommonFunction::ReSolveAnimationClipsLengthToDic(animator->clips(), lengths);
    EXPECT_TRUE(lengths.empty());
    // Only the lengths are set on the clips; the keys expected below are the names given to
    // AddState.
    engine::AnimationClip walk, die;
    walk.length = 0.8f;
    die.length = 1.25f;
    animator->AddState("Walk", walk);
    animator->AddState("Die", die);
    CommonFunction::ReSolveAnimationClipsLengthToDic(animator->clips(), lengths);
    EXPECT_EQ(lengths, (std::map<std::string, float>{{"Die", 1.25f}, {"Walk", 0.8f}}));
}

}  // namespace
