// The player's persisted values: defaults, caching, gold events, level and user id.
#include "game/battle/Data.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/loop/Application.h"
#include "engine/store/KeyValueStore.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDebug.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigDev.h"
#include "game/resources/config/ConfigOther.h"
#include "tests/support/NoRoomOnDisk.h"

namespace {

// Checks the player's stored values through Data and the LocalData layer below it: defaults,
// setters, caches and refused writes. Values pass from a setter through a cache to the key-value
// store, so the tests use Restart to drop the memory and read back what was really stored. Gold
// writes also raise two events, which this recorder keeps as text in order of arrival, with the
// amount for the update event. Its handlers are registered anew for each test and removed after
// it.
struct GoldEvents {
    std::vector<std::string> seen;
    void HighLight(const std::any&) { seen.push_back("HighLight"); }
    void Updata(const std::any& a) { seen.push_back("Updata:" + std::to_string(std::any_cast<int>(a))); }
};

class PlayerData : public ::testing::Test {
protected:
    // The asset roots come first because the loads below read through them, and old managers and
    // records are dropped so that they load afresh. Stored values are deleted, since Data is a
    // shared instance that outlives a test.
    void SetUp() override {
        engine::AssetLoader::SetRoots({STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        ConfigManager::Dispose();
        LoadManager::Dispose();
        ConfigOther::ResetForTests();
        ConfigDev::ResetForTests();
        ConfigManager::Instance().LoadResourcesTxt();
        LoadManager::AddAllAsset();
        LocalData::DeleteAll();
        // Earlier handlers go before the new ones are added, so that each event is recorded once.
        DispathMethod::ResetForTests();
        DispathMethod::registerEvent("ItemGoldHighLight", MethodDelgate(&events, &GoldEvents::HighLight));
        DispathMethod::registerEvent("ItemUpdataGoldUpdata", MethodDelgate(&events, &GoldEvents::Updata));
    }
    // The delegates point to `events`, a member of this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override { DispathMethod::ResetForTests(); }
    // A new run: caches gone, the store as it was.
    void Restart() {
        // Both steps are needed: with the caches alone cleared, reads could still be answered by
        // the store object in memory.
        LocalData::ResetCaches();
        engine::KeyValueStore::ResetShared();
    }
    engine::Application app{"Game"};
    GoldEvents events;
    Data& data = Data::Instance();
};

TEST_F(PlayerData, FreshInstallDefaults) {
    EXPECT_EQ(&MyBehaviour::GetData(), &data);  // components reach the same game state
    EXPECT_EQ(data.UserGold(), 0);
    EXPECT_EQ(data.NewLevel(), 1);
    EXPECT_TRUE(data.IsMusic());
    EXPECT_TRUE(data.IsSound());
    EXPECT_TRUE(data.IsShake());
    EXPECT_TRUE(data.IsGuideLevel());
    // Asserted first because the next lines read through this pointer.
    ASSERT_NE(ConfigOther::i(), nullptr);
    EXPECT_EQ(data.MainFBX(), ConfigOther::i()->m_Modle);
    EXPECT_EQ(data.MainAttack(), ConfigOther::i()->m_Attack);
    EXPECT_EQ(data.MainDefencs(), ConfigOther::i()->m_Defence);
    EXPECT_EQ(data.MainMap(), ConfigOther::i()->m_Map);
    EXPECT_TRUE(data.isMap1());
    data.SetMainMap("Map_Desert");
    EXPECT_FALSE(data.isMap1());
    EXPECT_EQ(data.LookVideoTimes(), 0);
}

TEST_F(PlayerData, GoldSetterEvents) {
    struct Case {
        int set;
        int stored;
        std::vector<std::string> events;
    };
    // The rows build on each other, starting from a stored 0. The highlight compares the raw value
    // with the stored amount: -5 differs from 0 and raises it, although 0 is what gets stored.
    const Case cases[] = {
        {-5, 0, {"HighLight", "Updata:0"}},  // the raw value differs from every stored amount
        {0, 0, {"Updata:0"}},                // the current amount: only the update
        {120, 120, {"HighLight", "Updata:120"}},
    };
    for (const Case& c : cases) {
        events.seen.clear();
        data.SetUserGold(c.set);
        EXPECT_EQ(data.UserGold(), c.stored) << c.set;
        EXPECT_EQ(events.seen, c.events) << c.set;
    }
    Restart();
    EXPECT_EQ(data.UserGold(), 120);  // committed to the store
}

TEST_F(PlayerData, LevelNeverGoesDownThroughTheSetter) {
    data.SetNewLevel(5);
    // Ignored, because 3 is below the stored 5.
    data.SetNewLevel(3);
    data.SetNewLevel(5);
    EXPECT_EQ(data.NewLevel(), 5);
    // Writing the key directly goes around the rule in the setter, and the getter then gives the
    // lower level.
    LocalData::SetInt(LocalKey::NewLevel, 2);  // the developer paths write it directly
    EXPECT_EQ(data.NewLevel(), 2);
}

TEST_F(PlayerData, UserIdIsGeneratedOnceAndKept) {
    const std::string id = data.UsedId();
    EXPECT_GE(id.size(), 10u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), ::isdigit));
    EXPECT_EQ(data.UsedId(), id);
    Restart();
    EXPECT_EQ(data.UsedId(), id);
    EXPECT_TRUE(data.isFristTovan());
    data.SetIsFristTovan(false);
    // The key ends with the user id, so this flag belongs to one id; a new id would start with the
    // default again.
    EXPECT_TRUE(engine::KeyValueStore::Shared().HasKey(std::string(LocalKey::FristTovan) + id));
}

TEST_F(PlayerData, CachesKeepTheFirstDefaultAndBooleansShareIntegers) {
    EXPECT_EQ(LocalData::GetInt("x", 5), 5);
    // The first read cached its default 5, so the 7 given here has no effect.
    EXPECT_EQ(LocalData::GetInt("x", 7), 5);
    // Written past LocalData, straight into the store, so no cache holds the key yet.
    EXPECT_TRUE(engine::KeyValueStore::Shared().SetInt("two", 2));
    // A stored 2 reads as false even though the default is true: the default counts for a missing
    // key, and not being zero does not make a value true.
    EXPECT_FALSE(LocalData::GetBool("two", true));
    LocalData::SetBool("flag", true);
    Restart();
    // The boolean was stored as the integer 1, so the integer getter can read it after a restart.
    EXPECT_EQ(LocalData::GetInt("flag"), 1);
    LocalData::ChangeBool("flag");
    EXPECT_FALSE(LocalData::GetBool("flag"));
    LocalData::SetFloat("f", 1.5f);
    LocalData::SetString("s", "中文");
    EXPECT_EQ(LocalData::LocalSaveString.at("s"), "中文");  // the write record
    LocalData::Save();
    // Save empties the record of writes but not the values, which the reads after the restart
    // confirm.
    EXPECT_TRUE(LocalData::LocalSaveString.empty());
    Restart();
    EXPECT_EQ(LocalData::GetFloat("f"), 1.5f);
    EXPECT_EQ(LocalData::GetString("s"), "中文");
}

TEST_F(PlayerData, LogSwitchFollowsTheDeveloperRecord) {
    ConfigDev::InstallAsLogSwitch();
    ASSERT_NE(ConfigDev::i(), nullptr);
    EXPECT_FALSE(MyDebug::IsLogOn());  // release content
    ConfigDev::i()->isLog = true;
    EXPECT_TRUE(MyDebug::IsLogOn());
    // The switch is global, so it is taken out again and later tests do not depend on this record.
    MyDebug::SetSwitch(nullptr);
}

// A write the store refuses is reported to the caller, and the cache does not claim the
// value: reads give what the store really holds, in this run and the next.
TEST_F(PlayerData, AWriteTheStoreRefusesIsReportedAndNotCached) {
    ASSERT_TRUE(LocalData::SetInt("gold", 3));
    ASSERT_TRUE(LocalData::SetFloat("speed", 1.5f));
    ASSERT_TRUE(LocalData::SetString("model", "FBX_A"));
    ASSERT_TRUE(LocalData::SetBool("music", true));
    {
        // Writes are refused within this block; the values from above are already stored.
        NoRoomOnDisk full;
        EXPECT_FALSE(LocalData::SetInt("gold", 4));
        EXPECT_FALSE(LocalData::SetFloat("speed", 2.5f));
        EXPECT_FALSE(LocalData::SetString("model", "FBX_B"));
        EXPECT_FALSE(LocalData::SetBool("music", false));
        // Flipping a flag is a write as well and has to report the refusal in the same way.
        EXPECT_FALSE(LocalData::ChangeBool("music"));
        EXPECT_FALSE(LocalData::SetInt("never", 9));
    }
    EXPECT_EQ(LocalData::GetInt("gold"), 3);
    EXPECT_EQ(LocalData::GetFloat("speed"), 1.5f);
    EXPECT_EQ(LocalData::GetString("model"), "FBX_A");
    EXPECT_TRUE(LocalData::GetBool("music"));
    // Getting the default -1 shows that the refused 9 did not stay in the cache.
    EXPECT_EQ(LocalData::GetInt("never", -1), -1);
    // The write records hold only what was written.
    EXPECT_EQ(LocalData::LocalSaveInt.at("gold"), 3);
    EXPECT_EQ(LocalData::LocalSaveInt.count("never"), 0u);
    // The reads before this could have come from the cache; after the restart they show what the
    // store holds.
    Restart();
    EXPECT_EQ(LocalData::GetInt("gold"), 3);
    EXPECT_EQ(LocalData::GetString("model"), "FBX_A");
}

}  // namespace
