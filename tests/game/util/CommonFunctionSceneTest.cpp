// Scene-tree searches, placement, creation and destruction, and the visibility helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "game/util/CommonFunction.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Carries a text so that search results can be compared as readable lists of labels.
struct Tag : engine::Component {
    std::string label;
};
// Not attached to any object here, so a search for it exercises the case where no component is
// found.
struct Other : engine::Component {};

// GoogleTest builds a new fixture for each test, so every test works in the scene of its own
// Application and names may repeat between tests.
class Scene : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return app.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    // The label equals the object's name, so a list of labels shows the order in which objects
    // were visited. It returns the component; gameObject() leads back to the object for use as a
    // parent.
    Tag* Tagged(const std::string& name, GameObject* parent = nullptr) {
        Tag* t = Make(name, parent)->AddComponent<Tag>();
        t->label = name;
        return t;
    }
    static std::vector<std::string> Labels(const std::vector<Tag*>& tags) {
        std::vector<std::string> out;
        for (Tag* t : tags) out.push_back(t->label);
        return out;
    }
    engine::Application app{"Game"};
};

TEST_F(Scene, ComponentsInChildrenAreDepthFirstWithoutTheTargetInactiveIncluded) {
    GameObject* root = &Tagged("root")->gameObject();  // its own Tag is not listed
    GameObject* a = &Tagged("a", root)->gameObject();
    Tagged("a1", a);
    // An object without the component must not stop the search, since a2 below it is expected in
    // the result.
    GameObject* plain = Make("no tag", a);
    Tagged("a2", plain);
    GameObject* b = &Tagged("b", root)->gameObject();
    b->AddComponent<Tag>()->label = "b second tag";  // one per object: the first
    // Neither the inactive b nor its child b1 may be skipped.
    b->SetActive(false);
    Tagged("b1", b);

    // A whole branch comes before the next sibling: a, a1, a2, then b, b1. A level-by-level walk
    // would put b straight after a.
    const std::vector<std::string> expected{"a", "a1", "a2", "b", "b1"};
    EXPECT_EQ(Labels(CommonFunction::GetComponentsInChildren<Tag>(&root->transform())), expected);
    EXPECT_EQ(Labels(CommonFunction::GetComponentsInChildren2<Tag>(&root->transform())), expected);
    // The single search returns the first entry of that same order.
    EXPECT_EQ(CommonFunction::GetComponentInChildren<Tag>(&root->transform())->label, "a");
    EXPECT_EQ(CommonFunction::GetComponentInChildren<Tag>(&plain->transform())->label, "a2");
    EXPECT_EQ(CommonFunction::GetComponentInChildren<Other>(&root->transform()), nullptr);
    EXPECT_TRUE(CommonFunction::GetComponentsInChildren<Tag>(nullptr).empty());
}

TEST_F(Scene, ComponentByNameSearchesDescendantsThenWidensToEachParent) {
    // The tree is root with P and Q; P holds L, D and Near, D holds D1 with another Near, and Q
    // holds Target. Creation order is sibling order, which decides the matches below.
    GameObject* root = Make("root");
    GameObject* p = Make("P", root);
    GameObject* leaf = Make("L", p);
    GameObject* q = Make("Q", root);
    Tag* far = Tagged("Target", q);
    GameObject* deep = Make("D", p);
    Tag* nearDeep = Tagged("Near", Make("D1", deep));
    Tag* nearShallow = Tagged("Near", p);  // later in depth-first order than D/D1/Near

    // L has no descendants and P's branch has no Target, so the search widens twice and finds it
    // from root.
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(&leaf->transform(), "Target"), far);
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(&p->transform(), "Near"), nearDeep);
    // Q's own branch fails, so root is searched, where P's branch comes first and its deeper Near
    // is met before the shallow one.
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(&q->transform(), "Near"), nearDeep);
    EXPECT_EQ(CommonFunction::GetComponentsByName<Transform>(&root->transform(), "L"), &leaf->transform());
    // Its own name is not one of its descendants; the parent's search finds it.
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(&nearShallow->transform(), "Near"), nearDeep);
    // The first object of that name decides, even without the component.
    EXPECT_EQ(CommonFunction::GetComponentsByName<Other>(&root->transform(), "Target"), nullptr);
    // Widening ends with null once the topmost object has been searched.
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(&leaf->transform(), "Missing"), nullptr);
    EXPECT_EQ(CommonFunction::GetComponentsByName<Tag>(nullptr, "Target"), nullptr);
}

TEST_F(Scene, ChildListAndFind) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    GameObject* a1 = Make("x", a);
    GameObject* b = Make("x", root);
    // Lists descendants in depth-first order and leaves the root itself out.
    const std::vector<Transform*> all = CommonFunction::GetChildFormList(&root->transform());
    EXPECT_EQ(all, (std::vector<Transform*>{&a->transform(), &a1->transform(), &b->transform()}));
    // Two objects are named x. The one under a is reached before its direct sibling-level
    // namesake, although it lies deeper.
    EXPECT_EQ(CommonFunction::Find(&root->transform(), "x"), &a1->transform());
    EXPECT_EQ(CommonFunction::Find(&root->transform(), "root"), nullptr);
    EXPECT_EQ(CommonFunction::Find(nullptr, "x"), nullptr);
}

TEST_F(Scene, InitParentAndCreateSceneObjectPlaceLocally) {
    GameObject* parent = Make("parent");
    // The parent's offset and scale make local and world values differ, so a mix-up of the two
    // would show.
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* target = Make("target");
    target->transform().SetPosition({1, 2, 3});
    CommonFunction::Static_InitParent(&target->transform(), &parent->transform(), {1, 0, 0}, {0, 90, 0}, {3, 3, 3});
    EXPECT_EQ(target->transform().parent(), &parent->transform());
    EXPECT_EQ(target->transform().localPosition(), glm::vec3(1, 0, 0));
    // World x is the parent's 10 plus its scale 2 times the local 1, which gives 12.
    EXPECT_NEAR(target->transform().position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(target->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(target->transform().localScale(), glm::vec3(3, 3, 3));
    // Without a parent it stays where it hangs.
    CommonFunction::Static_InitParent(&target->transform(), nullptr, {0, 5, 0}, {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(target->transform().parent(), &parent->transform());
    // A null parent skips only the reparenting; the local values are still written.
    EXPECT_EQ(target->transform().localPosition(), glm::vec3(0, 5, 0));
    // A null target must be tolerated.
    CommonFunction::Static_InitParent(nullptr, &parent->transform(), {}, {}, {});

    GameObject* made = CommonFunction::CreateSceneObject("made", &parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "made");
    EXPECT_EQ(made->transform().parent(), &parent->transform());
    EXPECT_EQ(made->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(made->transform().localScale(), glm::vec3(1));
    // With a local position of zero the new object sits exactly on its parent, whose scale has no
    // effect on it here.
    EXPECT_EQ(made->transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(CommonFunction::CreateSceneObject("at root")->transform().parent(), nullptr);
}

TEST_F(Scene, DestroyListsHideByNameAndFlatPosition) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* gone = Make("gone");
    // Holds live entries, a null and one that is destroyed on the next line, so the helper has to
    // cope with absent entries between live ones.
    CommonFunction::ObjectList objects{a, gone, nullptr, b};
    engine::DestroyImmediate(gone);
    // The list is emptied by the call, and raw pointers cannot tell that their object is gone, so
    // separate Refs keep watch.
    const Ref<GameObject> ra = a, rb = b;
    CommonFunction::DestroyList(objects);
    EXPECT_TRUE(objects.empty());
    // One frame is run before checking, so the test does not require the objects to vanish during
    // the call itself.
    app.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);

    Tag* t = Tagged("tagged");
    const Ref<GameObject> rt = &t->gameObject();
    std::vector<Ref<Tag>> tags{t};
    CommonFunction::Destory(tags);
    EXPECT_TRUE(tags.empty());
    app.Step();
    EXPECT_FALSE(rt);  // the component's whole object goes

    GameObject* panel = Make("Panel");
    CommonFunction::HideScenesObject("Panel");
    EXPECT_FALSE(panel->activeSelf());
    // An unknown name must be ignored.
    CommonFunction::HideScenesObject("Nobody");

    GameObject* mover = Make("mover");
    GameObject* mark = Make("mark");
    mover->transform().SetPosition({0, 7, 0});
    mark->transform().SetPosition({4, 5, 6});
    CommonFunction::SetPosition(&mover->transform(), &mark->transform());
    // Only x and z are taken from the mark. Height becomes 0, neither the mover's old 7 nor the
    // mark's 5.
    EXPECT_EQ(mover->transform().position(), glm::vec3(4, 0, 6));
}

// --- visibility -------------------------------------------------------------------------

class Visibility : public Scene {
protected:
    CommonFunction::ObjectList Objects(int n) {
        CommonFunction::ObjectList list;
        for (int i = 0; i < n; ++i) list.emplace_back(Make("o" + std::to_string(i)));
        return list;
    }
    // Writes one character per entry: 1 for active, 0 for inactive and - for absent. It reads each
    // object's own flag, so the state of a parent would not show.
    static std::string States(const CommonFunction::ObjectList& list) {
        std::string s;
        for (const auto& r : list) s += r ? (r->activeSelf() ? '1' : '0') : '-';
        return s;
    }
};

TEST_F(Visibility, ShowItemAndSetActiveSkipAbsentEntries) {
    CommonFunction::ObjectList list = Objects(4);
    // Only the list entry is cleared, and it keeps its place: later entries do not move up an
    // index.
    list[2] = nullptr;
    CommonFunction::ShowItem(list, 1);
    EXPECT_EQ(States(list), "01-0");
    // An index past the end matches nothing, so all present objects are switched off.
    CommonFunction::ShowItem(list, 7);
    EXPECT_EQ(States(list), "00-0");
    CommonFunction::SetActive3(true, list);
    EXPECT_EQ(States(list), "11-1");
    CommonFunction::SetActive(false, {list[0], nullptr, list[3]});
    EXPECT_EQ(States(list), "01-0");
    GameObject* dead = Make("dead");
    // Taken before the destruction, so the calls below receive a Ref whose target is gone as well
    // as a plain null.
    const Ref<Transform> deadNode = &dead->transform();
    engine::DestroyImmediate(dead);
    CommonFunction::SetActive2(true, {&list[0]->transform(), deadNode, nullptr});
    EXPECT_EQ(States(list), "11-0");
    // The same switch through a vector instead of a braced list; it turns off entries 1 and 3 and
    // leaves 0 alone.
    const std::vector<Ref<Transform>> nodes{&list[1]->transform(), deadNode, &list[3]->transform()};
    CommonFunction::SetActive2(false, nodes);
    EXPECT_EQ(States(list), "10-0");
}

TEST_F(Visibility, ProgressSwitchesObjectsInOrder) {
    CommonFunction::ObjectList list = Objects(4);
    struct Case {
        float progress;
        const char* progress1;  // SetObjcetProgress: active when progress >= (i + 1) / n
        const char* progress2;  // SetObjcetProgress2: active when progress <= i / n
    };
    // With four objects the limits are quarters. At 0.25 the first function has reached 1/4 and
    // gives 1000, while the second fails 0.25 <= 0 for object 0 but passes 0.25 <= 1/4 for object
    // 1, giving 0111. The second function's last limit is 3/4, so everything is off at 0.99.
    for (Case c : {Case{-1.0f, "0000", "1111"}, Case{0.0f, "0000", "1111"}, Case{0.24f, "0000", "0111"},
                   Case{0.25f, "1000", "0111"}, Case{0.49f, "1000", "0011"}, Case{0.5f, "1100", "0011"},
                   Case{0.99f, "1110", "0000"}, Case{1.0f, "1111", "0000"}, Case{3.0f, "1111", "0000"}}) {
        // Both functions work on the same list with no reset between, so each must write every
        // entry and not just switch some on.
        CommonFunction::SetObjcetProgress(list, c.progress);
        EXPECT_EQ(States(list), c.progress1) << c.progress;
        CommonFunction::SetObjcetProgress2(list, c.progress);
        EXPECT_EQ(States(list), c.progress2) << c.progress;
    }
    // The number acts as a count of active objects: 2 gives 1100. Values below 0 or above the size
    // behave like the nearer end.
    for (auto [index, states] : {std::pair{-1, "0000"}, {0, "0000"}, {2, "1100"}, {4, "1111"}, {9, "1111"}}) {
        CommonFunction::SetObjcetProgressIndex(list, index);
        EXPECT_EQ(States(list), states) << index;
    }
    CommonFunction::SetObjcetProgress({}, 0.5f);  // nothing to switch, no division by zero
}

TEST(Distribute, StepsAndStepIndexes) {
    // Step i of n is i / (n - 1), so three steps give 0, 0.5 and 1. A single step must give 0 and
    // not divide by zero.
    EXPECT_EQ(CommonFunction::CountDistribute(3), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(CommonFunction::CountDistribute(1), (std::vector<float>{0.0f}));
    EXPECT_TRUE(CommonFunction::CountDistribute(0).empty());
    const std::vector<float> four = CommonFunction::CountDistribute(4);
    // Feeding a step's value back must return its index. 1/3 and 2/3 are not exact floats, so the
    // two functions have to agree in their rounding.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CommonFunction::IsProgressDistribute(four[i], 4), i) << i;
    struct Case {
        float progress;
        int index;
    };
    // The index is that of the last step reached among 0, 1/3, 2/3 and 1, so 0.99 is still 2 and 3
    // needs the full 1.0. Progress outside 0 to 1 is held to the ends.
    for (Case c : {Case{-0.5f, 0}, Case{0.2f, 0}, Case{0.34f, 1}, Case{0.99f, 2}, Case{1.0f, 3}, Case{2.0f, 3}})
        EXPECT_EQ(CommonFunction::IsProgressDistribute(c.progress, 4), c.index) << c.progress;
    // 0.2 lies in step 0 and 0.4 in step 1, so they differ; 0.1 and 0.3 both lie in step 0.
    EXPECT_TRUE(CommonFunction::IsProgressDifferent(0.2f, 0.4f, 4));
    EXPECT_FALSE(CommonFunction::IsProgressDifferent(0.1f, 0.3f, 4));
    // Only a rise from the first value to the second counts, so the order of the arguments
    // matters.
    EXPECT_TRUE(CommonFunction::IsProgressDifferentInc(0.2f, 0.4f, 4));
    EXPECT_FALSE(CommonFunction::IsProgressDifferentInc(0.4f, 0.2f, 4));
}

}  // namespace
