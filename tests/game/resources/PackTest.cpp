// Resource packs: shared dependencies, waiting requests and release.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/PackUnloadKey.h"

namespace {

struct FakePack : ResourcePack {
    explicit FakePack(std::string n, std::map<std::string, std::vector<std::string>> manifest = {})
        : name_(std::move(n)), manifest_(std::move(manifest)) {}
    const std::string& name() const override { return name_; }
    // Accepts any item name and puts the pack's name in the text, so a test can tell from "from
    // ui" which pack an item came from.
    std::shared_ptr<const engine::Asset> LoadAsset(const std::string& item) override {
        return std::make_shared<engine::TextAsset>(item, name_, "from " + name_);
    }
    void Unload() override { unloaded = true; }
    std::map<std::string, std::vector<std::string>> Manifest() const override { return manifest_; }
    std::string name_;
    std::map<std::string, std::vector<std::string>> manifest_;
    bool unloaded = false;
};

// Delivers each requested pack a fixed number of frames later.
struct FakeSource : ResourcePackSource {
    struct Pending {
        std::string url;
        std::function<void(std::shared_ptr<ResourcePack>)> done;
        int frames;
    };
    // Never calls done from inside the call; the answer comes from a later Pump, so requests
    // really have to wait. The unnamed number is ignored.
    void Fetch(const std::string& url, int, std::function<void(std::shared_ptr<ResourcePack>)> done) override {
        requests.push_back(url);
        pending.push_back({url, std::move(done), 2});
    }
    std::set<std::string> failing;  // packs that cannot be had: delivered as null
    // Works in two passes. A delivered pack can make the loader fetch the next one, which appends
    // to pending and would invalidate an iterator still walking it; so the due entries are moved
    // out first and called afterwards.
    void Pump() {
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            // A new entry starts at 2: the first Pump takes it to 1, the second to 0, and it is
            // delivered then.
            if (--it->frames <= 0) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& p : due) {
            // Takes the part after the last slash, so a URL ending in packs/ui gives ui.
            const std::string name = p.url.substr(p.url.rfind('/') + 1);
            if (failing.count(name)) {
                p.done(nullptr);
                continue;
            }
            // The manifest makes ui and battle both depend on shared. Packs it does not list, such
            // as solo, have no dependencies.
            auto pack = name == ConfigManager::kManifestName
                            ? std::make_shared<FakePack>(name, std::map<std::string, std::vector<std::string>>{
                                                                   {"ui", {"shared"}}, {"battle", {"shared"}}})
                            : std::make_shared<FakePack>(name);
            // Kept so that tests can read the unloaded flag. Fetching a pack again replaces the
            // entry of that name.
            packs[name] = pack;
            p.done(pack);
        }
    }
    std::vector<std::string> requests;
    std::vector<Pending> pending;
    std::map<std::string, std::shared_ptr<FakePack>> packs;
};

// Ties deliveries to the frame loop and also serves as the component that runs the loader's
// routines. Update uses source unchecked, so it has to be set before a frame is stepped.
struct Pumper : engine::Component {
    FakeSource* source = nullptr;
    void Update() override { source->Pump(); }
};

class Packs : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        ConfigManager::Dispose();
        LoadManager::Dispose();
        LoadVo::ResetForTests();
        host = app.scene().CreateObject("host")->AddComponent<Pumper>();
        host->source = &source;
        LoadVo::SetPackSource(&source);
        auto line = [](const std::string& id, const std::string& bundle) {
            return "{{type = TextAsset},{id = " + id + "},{path = /x},{loadPath = x},{size = 1},{version = 0},"
                   "{AssetBundleName = " + bundle + "},{atlas = }}";
        };
        // This first parse provides pack mode and the server URL, which InitConfigManager needs to
        // fetch the manifest; the entries themselves are parsed again below.
        ConfigManager::Instance().ParseResources("{{LoadMode = Pack},{ServerURL = http://127.0.0.1:9/packs/}}\n" +
                                                 line("Title", "ui") + "\n" + line("Map", "battle") + "\n" +
                                                 line("Logo", "ui") + "\n" + line("Lone", "solo") + "\n" +
                                                 line("Extra", "solo"));
        ConfigManager::SetRoutineHost(host);
        ConfigManager::Instance().InitConfigManager();
        ConfigManager::Instance().ResourcesTxt.Clear();  // InitConfigManager re-read the (empty) built-in text
        ConfigManager::Instance().ParseResources("{{LoadMode = Pack},{ServerURL = http://127.0.0.1:9/packs/}}\n" +
                                                 line("Title", "ui") + "\n" + line("Map", "battle") + "\n" +
                                                 line("Logo", "ui") + "\n" + line("Lone", "solo") + "\n" +
                                                 line("Extra", "solo"));
        // The manifest takes two frames to arrive, so three are enough to have the dependencies
        // known before the ids are registered.
        app.StepFrames(3);
        LoadManager::AddAllAsset();
    }
    // The loader and ConfigManager hold plain pointers to this fixture's source and host, so both
    // are let go before those members are destroyed.
    void TearDown() override {
        LoadVo::ResetForTests();
        ConfigManager::SetRoutineHost(nullptr);
        ConfigManager::Dispose();
        LoadManager::Dispose();
    }
    // Starts the request as a routine on the given component, or on the host, so destroying that
    // component ends the routine. The item has to be a registered id, because the entry found is
    // used unchecked.
    void Request(const std::string& item, const std::string& pack, engine::Component* by = nullptr) {
        (by ? by : host)->StartRoutine(LoadManager::Static_FindVo(item)->RequestPack(item, "", pack));
    }
    // A component that asks for a pack and goes away: a panel closed mid-download.
    engine::Component* Requester() { return app.scene().CreateObject("panel")->AddComponent<engine::Component>(); }
    // The manifest pack is left out, as it is not part of the timed release. With no other pack
    // fetched the result is true, so callers first make sure that something arrived.
    bool AllFetchedPacksUnloaded() const {
        for (const auto& [name, pack] : source.packs)
            if (name != ConfigManager::kManifestName && !pack->unloaded) return false;
        return true;
    }
    engine::Application app{"Game"};
    FakeSource source;
    Pumper* host = nullptr;
};

TEST_F(Packs, ManifestGivesDirectDependencies) {
    EXPECT_EQ(source.requests.front(), std::string("http://127.0.0.1:9/packs/") + ConfigManager::kManifestName);
    EXPECT_EQ(ConfigManager::Instance().GetDependenciesByItem("ui"), (std::vector<std::string>{"shared"}));
    // A pack missing from the manifest gives an empty list and no error.
    EXPECT_TRUE(ConfigManager::Instance().GetDependenciesByItem("none").empty());
}

// The first request writes the pack as UI and the second as ui; the single fetch counted below
// shows that both mean one pack.
TEST_F(Packs, ItemsLoadOnceTheirPackArrivesAndWaitersFollow) {
    Request("title", "UI");
    Request("logo", "ui");  // same pack while in transit: waits for it
    EXPECT_EQ(LoadManager::LoadString("title"), "");
    // The dependency takes two frames and the pack two more, so ten leave room for both.
    app.StepFrames(10);
    EXPECT_EQ(LoadManager::LoadString("title"), "from ui");
    EXPECT_EQ(LoadManager::LoadString("logo"), "from ui");
    // The shared dependency and the pack were each fetched once.
    EXPECT_EQ(std::count(source.requests.begin(), source.requests.end(), "http://127.0.0.1:9/packs/ui"), 1);
    EXPECT_EQ(std::count(source.requests.begin(), source.requests.end(), "http://127.0.0.1:9/packs/shared"), 1);
}

TEST_F(Packs, SharedDependencyIsUnloadedWithItsLastUser) {
    Request("title", "ui");
    Request("map", "battle");
    app.StepFrames(10);
    ASSERT_TRUE(LoadVo::TmpPack.count("shared"));
    // Takes ui off the list of users of shared, which leaves battle. Unloading battle then empties
    // that list, and shared goes with it.
    LoadVo::PackUnload("ui");
    EXPECT_TRUE(source.packs.at("ui")->unloaded);
    EXPECT_FALSE(source.packs.at("shared")->unloaded);  // battle still needs it
    LoadVo::PackUnload("battle");
    EXPECT_TRUE(source.packs.at("shared")->unloaded);
    EXPECT_TRUE(LoadVo::TmpPack.empty());
    EXPECT_EQ(LoadManager::LoadString("title"), "from ui");  // loaded objects stay
}

TEST_F(Packs, PacksReleaseThemselvesFiveSecondsAfterArriving) {
    Request("title", "ui");
    app.StepFrames(10);
    EXPECT_FALSE(source.packs.at("ui")->unloaded);
    // 300 frames, which is five seconds at 60 frames a second. The pack arrived within the ten
    // frames before, so its time is up by the end.
    app.StepFrames(60 * 5);
    EXPECT_TRUE(source.packs.at("ui")->unloaded);
}

// The loader owns a request from its start: whatever becomes of the routine that asked,
// the packs arrive, the item loads, later requests are served and every pack is released.
struct RequesterCase {
    const char* name;
    int framesBeforeItGoes;  // the source delivers two frames after each fetch
};

// gtest finds this function by its name and prints the case's label with it when a test fails,
// instead of the raw bytes of the struct.
void PrintTo(const RequesterCase& c, std::ostream* os) { *os << c.name; }

class PackRequesters : public Packs, public ::testing::WithParamInterface<RequesterCase> {};

TEST_P(PackRequesters, RequestsOutliveTheRoutineThatAsked) {
    engine::Component* panel = Requester();
    Request("title", "ui", panel);
    app.StepFrames(GetParam().framesBeforeItGoes);
    // Ends the routine that asked, at the moment the case picks. The item still has to load, so
    // the rest of the work cannot depend on that routine.
    engine::DestroyImmediate(&panel->gameObject());
    app.StepFrames(10);
    EXPECT_EQ(LoadManager::LoadString("title"), "from ui");
    // A later request of the same pack is served, not parked behind a dead fetch.
    Request("logo", "ui");
    app.StepFrames(10);
    EXPECT_EQ(LoadManager::LoadString("logo"), "from ui");
    // Six seconds, one more than the release delay, so that the packs held for the later request
    // are let go as well.
    app.StepFrames(60 * 6);
    EXPECT_TRUE(AllFetchedPacksUnloaded());
    EXPECT_TRUE(LoadVo::TmpPack.empty());
}

// With two frames per fetch, frame 1 falls while shared is on its way, frame 3 while ui is, and
// frame 6 after both have arrived. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moments, PackRequesters,
                         ::testing::Values(RequesterCase{"DependencyInTransit", 1}, RequesterCase{"PackInTransit", 3},
                                           RequesterCase{"DuringTheFiveSeconds", 6}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Packs, APlaceholderOfADeadRequesterNeverBlocksTheNextOne) {
    engine::Component* panel = Requester();
    Request("lone", "solo", panel);  // no dependencies: the pack itself is in transit
    // One frame of the two a fetch needs, so solo has been asked for but is not there yet.
    app.StepFrames(1);
    engine::DestroyImmediate(&panel->gameObject());
    Request("extra", "solo");  // finds the placeholder and waits for its arrival
    app.StepFrames(10);
    EXPECT_EQ(LoadManager::LoadString("extra"), "from solo");
    EXPECT_EQ(LoadManager::LoadString("lone"), "from solo");
    // One fetch in total: the second request joined the one in transit and did not start its own.
    EXPECT_EQ(std::count(source.requests.begin(), source.requests.end(), "http://127.0.0.1:9/packs/solo"), 1);
}

TEST_F(Packs, AFailedFetchLeavesNoPlaceholderAndTheNextRequestTriesAgain) {
    source.failing = {"solo"};
    engine::Log::Capture capture;
    Request("lone", "solo");
    Request("extra", "solo");  // waits on the same fetch
    app.StepFrames(5);
    EXPECT_EQ(LoadManager::LoadString("lone"), "");
    EXPECT_FALSE(LoadVo::TmpPack.count("solo"));
    // One line for the pack, naming both ids that were waiting on it, rather than one line per
    // request.
    EXPECT_EQ(capture.Count("resource pack solo could not be fetched; not loaded: lone extra"), 1u);
    EXPECT_FALSE(LoadManager::Static_FindVo("extra")->Element3);  // it no longer waits
    source.failing.clear();
    Request("extra", "solo");
    app.StepFrames(5);
    EXPECT_EQ(LoadManager::LoadString("extra"), "from solo");
    // The failed fetch and the retry. A count of 1 would mean the later request had waited on a
    // fetch that was already over.
    EXPECT_EQ(std::count(source.requests.begin(), source.requests.end(), "http://127.0.0.1:9/packs/solo"), 2);
}

TEST_F(Packs, TheReleaseHostGoingReleasesWhatItHolds) {
    Request("title", "ui");
    // Enough for shared and ui to arrive but well short of five seconds, so their release is still
    // pending.
    app.StepFrames(6);
    ASSERT_TRUE(source.packs.count("ui"));
    EXPECT_FALSE(source.packs.at("ui")->unloaded);
    // The loader made this object to time its releases. Destroying it must unload the waiting
    // packs at once, or they would stay loaded with nothing left to count down.
    engine::GameObject* releaser = app.scene().FindPath("AutoPackUnload");
    ASSERT_NE(releaser, nullptr);
    engine::DestroyImmediate(releaser);
    EXPECT_TRUE(AllFetchedPacksUnloaded());
    EXPECT_TRUE(LoadVo::TmpPack.empty());
    // A new host takes over the next release.
    Request("map", "battle");
    app.StepFrames(6);
    EXPECT_FALSE(source.packs.at("battle")->unloaded);
    app.StepFrames(60 * 5);
    EXPECT_TRUE(source.packs.at("battle")->unloaded);
}

// The key starts with a, and adding b twice stores it once, so two names are listed. Checking a
// removes it and gives false because b remains; checking b empties the list, unloads the pack and
// gives true. The unlisted zzz changes nothing.
TEST(PackUnloadKey, CheckUnloadOnlyForListedNames) {
    auto pack = std::make_shared<FakePack>("p");
    PackUnloadKey key(pack, "a");
    key.AddKey("b");
    key.AddKey("b");
    EXPECT_FALSE(key.CheckUnload("zzz"));
    EXPECT_EQ(key.keyList.size(), 2u);
    EXPECT_FALSE(key.CheckUnload("a"));
    EXPECT_FALSE(pack->unloaded);
    EXPECT_TRUE(key.CheckUnload("b"));
    EXPECT_TRUE(pack->unloaded);
    PackUnloadKey placeholder(nullptr, "x");
    EXPECT_TRUE(placeholder.CheckUnload("x"));  // nothing to unload, simply done
}

}  // namespace
