// Templates: field tables, instancing order (fields and references are in place before
// Awake), placement under a parent, one new instance per call, and templates with unknown
// components or fields, wrong values or dangling references refused at load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Templates store m_Kind as its number, so the 2 in kBuilding must come out as Strike. The field
// table carries the enum as an Int too.
enum class Kind { Plain = 0, Guard = 1, Strike = 2 };

// Holds one member for each kind of field value these tests cover. The defaults differ from what
// kBuilding stores, so a field that was never written shows up as a failed comparison.
struct Probe : Component {
    int m_Count = 0;
    float m_Speed = 0;
    bool m_Flag = false;
    std::string m_Name;
    Kind m_Kind = Kind::Plain;
    glm::vec2 m_Size{0};
    glm::vec3 m_Offset{0};
    glm::vec4 m_Color{0};
    std::vector<int> m_Ids;
    std::vector<float> m_Durations;
    std::vector<std::string> m_Names;
    Ref<GameObject> m_Target;
    Ref<Probe> m_Other;
    std::vector<Ref<Probe>> m_Others;

    // What Awake saw, to check the instancing order.
    int awakeCount = -1;
    // Starts false, like the flag below, so an Awake that never ran cannot pass for one that saw
    // the finished instance.
    bool awakeTargetSet = false;
    bool awakeUnderParent = false;
    // Starts at -1 on each axis, which matches neither the reset position (0, 0, 0) nor the
    // template's (5, 6, 7).
    glm::vec3 awakePosition{-1};
    // Copies the state at this moment instead of checking it. The tests can look only after
    // Instantiate has returned, and by then a field written too late would look the same as one
    // written in time.
    void Awake() override {
        awakeCount = m_Count;
        awakeTargetSet = m_Target.alive();
        awakeUnderParent = transform().parent() != nullptr;
        awakePosition = transform().localPosition();
    }
};

// Has no fields. It stands for a component that is not a Probe: one that a template disables, and
// one that a lookup for Probe has to pass over.
struct Marker : Component {};

class Templates : public ::testing::Test {
protected:
    // Runs once per suite, not once per test. BadTemplates inherits it, so the types are
    // registered anew for that suite after TearDownTestSuite has taken them out.
    static void SetUpTestSuite() {
        // The names given here are the keys a template writes under "fields". A key missing from
        // this table is refused at load, so a new Probe member needs its own line before a
        // template can set it. The extra true on m_Color makes the table report it as a Color.
        ComponentRegistry::Instance()
            .Register<Probe>("Probe")
            .Field("m_Count", &Probe::m_Count)
            .Field("m_Speed", &Probe::m_Speed)
            .Field("m_Flag", &Probe::m_Flag)
            .Field("m_Name", &Probe::m_Name)
            .Field("m_Kind", &Probe::m_Kind)
            .Field("m_Size", &Probe::m_Size)
            .Field("m_Offset", &Probe::m_Offset)
            .Field("m_Color", &Probe::m_Color, true)
            .Field("m_Ids", &Probe::m_Ids)
            .Field("m_Durations", &Probe::m_Durations)
            .Field("m_Names", &Probe::m_Names)
            .Field("m_Target", &Probe::m_Target)
            .Field("m_Other", &Probe::m_Other)
            .Field("m_Others", &Probe::m_Others);
        // Registered without fields. The name alone is enough for a template to use it as a
        // component's "type".
        ComponentRegistry::Instance().Register<Marker>("Marker");
    }
    // The registry is one shared instance that outlives the suite, so the test types are removed
    // by name.
    static void TearDownTestSuite() {
        ComponentRegistry::Instance().Unregister("Probe");
        ComponentRegistry::Instance().Unregister("Marker");
    }
    void SetUp() override {
        // A parameterised test's name holds a slash, as in
        // "RefusedAtLoadWithOneLineNamingFileAndProblem/UnknownField". With the slash turned into
        // an underscore the root stays a single folder.
        std::string leaf = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        // The folder is named after the test and emptied first, so a file left by an earlier run
        // or another test cannot be loaded by mistake.
        root_ = fs::path(Paths::DataFolder()) / ("templates-" + leaf);
        fs::remove_all(root_);
        // The loader looks for load paths under this root alone, so "Prefabs/House" is read from
        // root_/Prefabs/House.json.
        AssetLoader::SetRoots({root_.string()});
        // Instantiate builds into the active scene and returns null without one, so this has to be
        // set before a test makes an instance.
        Scene::SetActive(&scene_);
    }
    // scene_ is a member and dies with the fixture right after this. The active scene is cleared
    // first so that no pointer to it stays behind.
    void TearDown() override {
        AssetLoader::SetRoots({});
        Scene::SetActive(nullptr);
    }
    // Takes the same path that is later handed to LoadTemplate, without the extension. The parent
    // folder is created here because an ofstream does not create folders.
    void Put(const std::string& loadPath, const std::string& text) {
        const fs::path file = root_ / (loadPath + ".json");
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the loader opens it.
        std::ofstream(file) << text;
    }
    fs::path root_;
    // A fresh fixture is built for each test, so the scene starts out empty and the object counts
    // begin at 0.
    Scene scene_{"Templates"};
};

// Reference paths start at the object that holds the component: "Tower/Top" goes down from the
// root, and ".." on Tower is the root. The root's transform is far from the defaults so that
// keeping it and resetting it give different results. The colour has three numbers to show the
// alpha being filled in, and "b,c" shows that list items are not split at commas.
const char* kBuilding = R"({
  "name": "House",
  "layer": 3,
  "transform": {"localPosition": [5, 6, 7], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
  "components": [
    {"type": "Probe", "fields": {
      "m_Count": 12, "m_Speed": 2.5, "m_Flag": true, "m_Name": "房子", "m_Kind": 2,
      "m_Size": [1, 2], "m_Offset": [1, 2, 3], "m_Color": [1, 0, 0],
      "m_Ids": [3, 1, 2], "m_Durations": [1, 0.5], "m_Names": ["a", "b,c"],
      "m_Target": {"ref": "Tower/Top"}, "m_Other": {"ref": "Tower"}}},
    {"type": "Marker", "enabled": false}
  ],
  "children": [
    {"name": "Tower", "transform": {"localPosition": [0, 1, 0]},
     "components": [{"type": "Probe", "fields": {"m_Target": {"ref": ".."}, "m_Other": {"ref": "../Tower"}}}],
     "children": [{"name": "Top"}]},
    {"name": "Label", "active": false, "components": [{"type": "Probe", "fields": {"m_Target": {"ref": "../Tower/Top"}}}]}
  ]
})";

// Makes one instance under a parent and checks it in turn: the root, its plain fields, the
// references, what Awake recorded, the reset placement, and the parts that must stay inactive or
// disabled.
TEST_F(Templates, FieldsAndReferencesAreSetBeforeAwake) {
    Put("Prefabs/House", kBuilding);
    auto t = AssetLoader::LoadTemplate("Prefabs/House");
    ASSERT_TRUE(t);
    GameObject* parent = scene_.CreateObject("Houses");
    // The parent is moved off the origin, so a placement worked out in world space would give a
    // local position other than zero.
    parent->transform().SetLocalPosition({100, 0, 0});
    GameObject* go = t->Instantiate(&parent->transform());
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "House");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(&go->transform().parent()->gameObject(), parent);

    auto* p = go->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_Count, 12);
    // 2.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(p->m_Speed, 2.5f);
    EXPECT_TRUE(p->m_Flag);
    EXPECT_EQ(p->m_Name, "房子");
    EXPECT_EQ(p->m_Kind, Kind::Strike);
    EXPECT_EQ(p->m_Size, glm::vec2(1, 2));
    EXPECT_EQ(p->m_Offset, glm::vec3(1, 2, 3));
    // The template gives [1, 0, 0]. The missing fourth number becomes an alpha of 1, not the 0
    // that m_Color starts with.
    EXPECT_EQ(p->m_Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(p->m_Ids, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->m_Durations, (std::vector<float>{1, 0.5f}));
    EXPECT_EQ(p->m_Names, (std::vector<std::string>{"a", "b,c"}));

    Transform* tower = go->transform().Find("Tower");
    ASSERT_TRUE(tower);
    // The expected object is looked up in the instance itself, so a reference that led anywhere
    // else would fail.
    EXPECT_EQ(p->m_Target.get(), &go->transform().Find("Tower/Top")->gameObject());
    EXPECT_EQ(p->m_Other.get(), tower->gameObject().GetComponent<Probe>());
    auto* towerProbe = tower->gameObject().GetComponent<Probe>();
    // The path ".." from Tower ends at the root of the instance, not at the "Houses" object above
    // it.
    EXPECT_EQ(towerProbe->m_Target.get(), go);
    EXPECT_EQ(towerProbe->m_Other.get(), towerProbe);  // "../Tower" from Tower is itself
    EXPECT_EQ(tower->localPosition(), glm::vec3(0, 1, 0));

    // Awake ran once the instance was finished and placed.
    EXPECT_EQ(p->awakeCount, 12);
    EXPECT_TRUE(p->awakeTargetSet);
    EXPECT_TRUE(p->awakeUnderParent);
    // The reset to zero comes before Awake. Had Awake run first, it would have recorded the
    // template's (5, 6, 7).
    EXPECT_EQ(p->awakePosition, glm::vec3(0));
    EXPECT_TRUE(towerProbe->HasAwoken());

    // With a parent the root's placement is reset, whatever the template stored.
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1));
    // The length is near zero only if all three angles are, so one check covers the template's 90
    // degrees about y as well.
    EXPECT_NEAR(glm::length(go->transform().localEulerAngles()), 0.0f, 1e-4f);

    // Inactive children and disabled components stay as the template says.
    Transform* label = go->transform().Find("Label");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->gameObject().activeSelf());
    // Awake is held back on an inactive object, yet the reference checked next is already set.
    // Resolving references does not wait for Awake.
    EXPECT_FALSE(label->gameObject().GetComponent<Probe>()->HasAwoken());
    EXPECT_EQ(label->gameObject().GetComponent<Probe>()->m_Target.get(), &tower->Find("Top")->gameObject());
    ASSERT_TRUE(go->GetComponent<Marker>());
    EXPECT_FALSE(go->GetComponent<Marker>()->enabled());
}

// Were references resolved once for the template and not for each instance, both probes would
// point into the same copy and one of the two lookups below would fail.
TEST_F(Templates, EachInstanceIsNewAndRefersToItself) {
    Put("Prefabs/House", kBuilding);
    auto t = AssetLoader::LoadTemplate("Prefabs/House");
    ASSERT_TRUE(t);
    GameObject* a = t->Instantiate();
    GameObject* b = t->Instantiate();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Probe>()->m_Target.get(), &a->transform().Find("Tower/Top")->gameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->m_Target.get(), &b->transform().Find("Tower/Top")->gameObject());
    // Without a parent the template's own placement stays.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(5, 6, 7));
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
    // Compared with a tolerance because angles can pick up rounding on the way through a rotation.
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // The first instance's Awake saw the template's placement.
    EXPECT_EQ(a->GetComponent<Probe>()->awakePosition, glm::vec3(5, 6, 7));
}

TEST_F(Templates, InactiveRootStaysInactiveAndNullReferencesAreNone) {
    Put("Prefabs/Hidden", R"({"active": false, "components": [{"type": "Probe", "fields": {"m_Target": null}}]})");
    auto t = AssetLoader::LoadTemplate("Prefabs/Hidden");
    ASSERT_TRUE(t);
    GameObject* go = t->Instantiate();
    EXPECT_EQ(go->name(), "Hidden");  // named after the file when the template gives no name
    EXPECT_FALSE(go->activeSelf());
    auto* p = go->GetComponent<Probe>();
    EXPECT_FALSE(p->HasAwoken());
    EXPECT_FALSE(p->m_Target);
    // Activating the object is what triggers the Awake that was held back while it was inactive.
    go->SetActive(true);
    EXPECT_TRUE(p->HasAwoken());
}

// A path that leads to no object is refused at load. Here the object exists and only the component
// is lacking, so the template loads and the reference is left empty when an instance is made.
TEST_F(Templates, ComponentReferenceWithoutFittingComponentIsNoneWithAWarning) {
    Put("Prefabs/Loose", R"({"components": [{"type": "Probe", "fields": {"m_Other": {"ref": "Empty"}}}],
                             "children": [{"name": "Empty"}]})");
    auto t = AssetLoader::LoadTemplate("Prefabs/Loose");
    ASSERT_TRUE(t);
    // Opened after the load, so the warning found in it was logged by Instantiate.
    Log::Capture capture;
    GameObject* go = t->Instantiate();
    EXPECT_FALSE(go->GetComponent<Probe>()->m_Other);
    EXPECT_TRUE(capture.Contains("no fitting component on \"Empty\""));
}

TEST_F(Templates, ReferenceListsTakeEachItemsComponentInTheNewInstance) {
    // The list is out of order on purpose: B before A, a null, an object without a Probe, and "."
    // for the holder itself. B has its Marker ahead of its Probe, so taking the first component
    // would give the wrong one.
    Put("Prefabs/Row", R"({"components": [{"type": "Probe", "fields": {
                             "m_Others": [{"ref": "B"}, null, {"ref": "Empty"}, {"ref": "A"}, {"ref": "."}]}}],
                           "children": [{"name": "A", "components": [{"type": "Probe"}]},
                                        {"name": "B", "components": [{"type": "Marker"}, {"type": "Probe"}]},
                                        {"name": "Empty"}]})");
    auto t = AssetLoader::LoadTemplate("Prefabs/Row");
    ASSERT_TRUE(t);
    Log::Capture capture;
    GameObject* first = t->Instantiate();
    GameObject* second = t->Instantiate();
    for (GameObject* go : {first, second}) {
        const auto& list = go->GetComponent<Probe>()->m_Others;
        // Items that resolve to nothing keep their slot, so five entries stay five and the indices
        // still match the template. This is an ASSERT because the lines below index into the list.
        ASSERT_EQ(list.size(), 5u);
        // Order kept; the fitting component of each target, not the first component.
        EXPECT_EQ(list[0].get(), go->transform().Find("B")->gameObject().GetComponent<Probe>());
        EXPECT_FALSE(list[1]);
        EXPECT_FALSE(list[2]);  // no Probe on "Empty": none, with a warning
        EXPECT_EQ(list[3].get(), go->transform().Find("A")->gameObject().GetComponent<Probe>());
        EXPECT_EQ(list[4].get(), go->GetComponent<Probe>());
    }
    // One warning for each of the two instances. The null entry is a legal "none" and adds no
    // warning.
    EXPECT_EQ(capture.Count("no fitting component on \"Empty\""), 2u);
    // The table reads the list back.
    const auto read = std::get<std::vector<Ref<Object>>>(
        ComponentRegistry::Instance().Find("Probe")->Field("m_Others")->get(*first->GetComponent<Probe>()));
    // Lists come out of the table as Ref<Object> whatever their element type is, so the editor
    // side needs only one form.
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[3].get(), first->transform().Find("A")->gameObject().GetComponent<Probe>());
}

TEST_F(Templates, NoSceneNoInstance) {
    Put("Prefabs/Plain", "{}");
    auto t = AssetLoader::LoadTemplate("Prefabs/Plain");
    ASSERT_TRUE(t);
    // Cleared only after the template has loaded, so the null result below comes from Instantiate
    // and not from the load.
    Scene::SetActive(nullptr);
    Log::Capture capture;
    EXPECT_EQ(t->Instantiate(), nullptr);
    EXPECT_TRUE(capture.Contains("no scene"));
}

// problem is a part of the expected log line, not the whole of it. name becomes the end of the
// test's name, so it must be unique and free of spaces and punctuation.
struct BadTemplate {
    const char* name;
    const char* json;
    const char* problem;
};

// Each entry has one mistake, so the message can only be about that one. Objects are named by
// their path: the first root has no "name" and takes "Bad" from its file, which makes the child
// "Bad/A". In DanglingReference the Tower exists and only Top is missing, so the whole path has to
// be checked.
const BadTemplate kBadTemplates[] = {
    {"UnknownComponent", R"({"children": [{"name": "A", "components": [{"type": "Nowhere"}]}]})",
     "object \"Bad/A\": unknown component \"Nowhere\""},
    {"UnknownField", R"({"components": [{"type": "Probe", "fields": {"m_Countt": 1}}]})",
     "unknown field \"m_Countt\" of Probe"},
    {"WrongValueType", R"({"components": [{"type": "Probe", "fields": {"m_Count": "12"}}]})",
     "field \"m_Count\" of Probe: expected a whole number"},
    {"FractionForInt", R"({"components": [{"type": "Probe", "fields": {"m_Count": 1.5}}]})", "expected a whole number"},
    {"ShortVector", R"({"components": [{"type": "Probe", "fields": {"m_Offset": [1, 2]}}]})",
     "expected an array of 3 numbers"},
    {"MixedList", R"({"components": [{"type": "Probe", "fields": {"m_Ids": [1, "2"]}}]})",
     "expected an array of whole numbers"},
    {"ReferenceAsText", R"({"components": [{"type": "Probe", "fields": {"m_Target": "Tower"}}]})",
     "field \"m_Target\" of Probe: expected {\"ref\""},
    {"DanglingReference", R"({"components": [{"type": "Probe", "fields": {"m_Target": {"ref": "Tower/Top"}}}],
                              "children": [{"name": "Tower"}]})",
     "no object \"Tower/Top\" in the template"},
    {"ReferenceAboveRoot", R"({"components": [{"type": "Probe", "fields": {"m_Target": {"ref": "../Other"}}}]})",
     "no object \"../Other\""},
    {"UnknownObjectKey", R"({"name": "Bad", "position": [1, 2, 3]})", "unknown key \"position\""},
    {"UnknownTransformField", R"({"transform": {"position": [1, 2, 3]}})", "unknown field \"position\" of Transform"},
    {"TransformAsComponent", R"({"components": [{"type": "Transform"}]})", "is built in"},
    {"ComponentWithoutType", R"({"components": [{"fields": {}}]})", "with a \"type\" string"},
    {"ChildrenNotArray", R"({"children": {"name": "A"}})", "\"children\" must be an array"},
    {"NotAnObject", R"([1, 2])", "an object must be a JSON object"},
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.name; }

// Deriving from Templates brings its folder, scene and registered types along, so the entries can
// use Probe by name.
class BadTemplates : public Templates, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, RefusedAtLoadWithOneLineNamingFileAndProblem) {
    Put("Prefabs/Bad", GetParam().json);
    Log::Capture capture;
    EXPECT_FALSE(AssetLoader::LoadTemplate("Prefabs/Bad"));
    // Exactly one line: a second one would mean the same mistake was reported twice on its way up.
    // It must be an ASSERT, since the next line reads entry 0.
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].text;
    EXPECT_NE(line.find((root_ / "Prefabs/Bad.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    EXPECT_EQ(scene_.objectCount(), 0u);  // nothing half built
}

// Uses the entry's name in place of an index, which gives test names ending in "/UnknownField" and
// the like.
INSTANTIATE_TEST_SUITE_P(Content, BadTemplates, ::testing::ValuesIn(kBadTemplates),
                         [](const auto& param) { return std::string(param.param.name); });

// A chain of `depth` objects, each the only child of the one before.
std::string Chain(std::size_t depth) {
    // Chain(3) opens two objects named "n", puts "leaf" inside the second and closes both again,
    // which makes three levels. Chain(1) is the leaf alone.
    std::string text;
    for (std::size_t i = 1; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (std::size_t i = 1; i < depth; ++i) text += "]}";
    return text;
}

// Tests both sides of the limit, since a check that is off by one would fail either the first or
// the second part.
TEST_F(Templates, ObjectsNestedPastTheLimitAreRefusedWithOneLine) {
    // At the limit: loads and instances in full.
    Put("Prefabs/Edge", Chain(Template::kMaxDepth));
    auto edge = AssetLoader::LoadTemplate("Prefabs/Edge");
    ASSERT_TRUE(edge);
    GameObject* instance = edge->Instantiate();
    ASSERT_NE(instance, nullptr);
    std::string path = "n";  // the chain names its root
    // Builds kMaxDepth - 1 names. With a limit of 4 the loop runs for 2 and 3 and gives "n/n/n",
    // and "/leaf" makes the fourth level.
    for (std::size_t i = 2; i < Template::kMaxDepth; ++i) path += "/n";
    EXPECT_NE(scene_.FindPath(path + "/leaf"), nullptr);

    // One deeper, from a file: refused at load, nothing built.
    Put("Prefabs/Deep", Chain(Template::kMaxDepth + 1));
    {
        Log::Capture capture;
        // The instance of "Edge" is still in the scene, so the count is compared with the one
        // taken here and not with 0.
        const std::size_t objects = scene_.objectCount();
        EXPECT_FALSE(AssetLoader::LoadTemplate("Prefabs/Deep"));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find("nested deeper than " + std::to_string(Template::kMaxDepth)),
                  std::string::npos)
            << capture.lines()[0].text;
        EXPECT_EQ(scene_.objectCount(), objects);
    }
    // Tens of thousands deep, handed over as a document: the reader refuses it without
    // walking down to the bottom (which would overflow the stack).
    const auto json = nlohmann::json::parse(Chain(100000));
    // FromJson hands its error back in the result, so the message is read from there and not from
    // a log capture.
    const auto deep = Template::FromJson("Prefabs/Abyss", "Abyss.json", json);
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().find("nested deeper than"), std::string::npos) << deep.error();
}

// The editor's path: read and write a live component through its field table.
TEST_F(Templates, FieldTablesReadAndWriteLiveComponents) {
    auto& registry = ComponentRegistry::Instance();
    auto probeType = registry.Find("Probe");
    ASSERT_TRUE(probeType);
    EXPECT_FALSE(registry.Find("probe"));  // type names are exact

    GameObject* go = scene_.CreateObject("Edited");
    GameObject* other = scene_.CreateObject("Other");
    auto* p = go->AddComponent<Probe>();
    // Looking up by live component gives the same entry as looking up by name, so an editor can
    // start from either.
    EXPECT_EQ(registry.TypeOf(*p), probeType);
    EXPECT_EQ(registry.TypeOf(go->transform())->name, "Transform");
    // A component of a type nobody registered has no entry. The result is empty, not the entry of
    // some other type.
    EXPECT_FALSE(registry.TypeOf(*other->AddComponent<Component>()));

    const FieldInfo* kind = probeType->Field("m_Kind");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->type, FieldType::Int);
    // The value goes in as a plain int and is converted to the enum: 1 becomes Guard, and reading
    // gives 1 again.
    kind->set(*p, FieldValue(1));
    EXPECT_EQ(p->m_Kind, Kind::Guard);
    EXPECT_EQ(std::get<int>(kind->get(*p)), 1);

    EXPECT_EQ(probeType->Field("m_Color")->type, FieldType::Color);
    EXPECT_EQ(probeType->Field("m_Offset")->type, FieldType::Vector3);
    const FieldInfo* target = probeType->Field("m_Target");
    EXPECT_EQ(target->type, FieldType::Reference);
    // wantsComponent tells a reference to an object from a reference to a component on it.
    // m_Target is a Ref<GameObject>, m_Other a Ref<Probe>.
    EXPECT_FALSE(target->wantsComponent);
    EXPECT_TRUE(probeType->Field("m_Other")->wantsComponent);
    // References are passed as Ref<Object> in both directions, and the field itself narrows them
    // to its own type.
    target->set(*p, FieldValue(Ref<Object>(other)));
    EXPECT_EQ(p->m_Target.get(), other);
    EXPECT_EQ(std::get<Ref<Object>>(target->get(*p)).get(), other);
    // A reference of the wrong kind reads as none rather than a bad cast.
    probeType->Field("m_Other")->set(*p, FieldValue(Ref<Object>(other)));
    EXPECT_FALSE(p->m_Other);

    // Transform has an entry although this fixture never registers it, so its placement can be
    // edited in the same way as a component's fields.
    const FieldInfo* position = registry.Find("Transform")->Field("localPosition");
    position->set(go->transform(), FieldValue(glm::vec3(1, 2, 3)));
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
