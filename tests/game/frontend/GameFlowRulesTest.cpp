// The launcher and the loop of screens on the shipped content, headless: the creation and
// first-frame steps, the once-per-run erase, the routine host, CityFun::GoMain's events,
// the transitions between the menu, the level and the results, the win panel's rewards,
// the speed button's faces and the how-to-play pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemProgress.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/framework/MyDebug.h"
#include "game/frontend/FrontendComponents.h"
#include "game/frontend/GameAutomation.h"
#include "game/frontend/InitGame.h"
#include "game/frontend/GameExitManager.h"
#include "game/frontend/GuideControl.h"
#include "game/frontend/LaunchScript.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelMain.h"
#include "game/frontend/PanelPlay.h"
#include "game/frontend/PanelWin.h"
#include "game/resources/config/ConfigDev.h"
#include "tests/game/battle/ShippedGameFixture.h"
#include "tests/support/NoRoomOnDisk.h"

namespace {

// Records the events a test listens to, in the order they were raised, with their text.
class EventLog : public engine::Object {
  public:
    // Every name is bound to the same handler, so `seen` holds one sequence across all the names
    // in the order they were raised. The handler is bound to this object's address, so the log has
    // to stay where it is while events can still arrive.
    void Listen(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            names_.push_back(n);
            DispathMethod::registerEvent(n, MethodDelgate(this, &EventLog::On));
        }
    }
    void On(const std::any& arg) {
        // The pointer form of any_cast gives null for another type instead of throwing. An event
        // without a string argument is therefore logged as "-" and still counts towards the size
        // of `seen`.
        const std::string* text = std::any_cast<std::string>(&arg);
        seen.push_back(text ? *text : std::string("-"));
    }
    std::vector<std::string> seen;

  private:
    std::vector<std::string> names_;
};

class GameFlowRules : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        FrontendComponents::InstallHooks();
        // The audio player notes every key it is asked for, heard or not.
        BattleAutomation::ClearSounds();
        ASSERT_TRUE(LoadManager::Load("GameRoot"));
    }
    // The launcher's statics and the time scale outlive a test. The speed test, for one, ends with
    // the clock at 2, which would carry over into the next test without this reset.
    void TearDown() override {
        LaunchScript::ResetForTests();
        engine::Time::SetTimeScale(1.0f);
        ShippedGameFixture::TearDown();
    }
    // The scene's launcher made as start-up makes it, and its first frame run.
    void Launch() {
        app->scene().CreateObject("LaunchScript")->AddComponent<LaunchScript>();
        app->Step();
    }
    // Gives false for a missing layer as well as for a missing panel. Tests that expect a panel to
    // be gone step a frame after the call that closes it, and only then ask.
    bool Exists(const char* name) {
        engine::Transform* layer = LayerControl::LayerWindowUI.get();
        return layer && layer->Find(name) != nullptr;
    }
    // Reads the sound keys back from the automation's JSON state. Each comparison adds 0 or 1, so
    // the result is how often `key` stands in the list, which SetUp emptied.
    static int Count(const std::string& key) {
        const auto state = nlohmann::json::parse(BattleAutomation::State());
        int n = 0;
        for (const auto& s : state["sounds"]["last"]) n += s.get<std::string>() == key;
        return n;
    }
};

TEST_F(GameFlowRules, FirstFrameOpensTheMenuAndAnnouncesAllFourChoicesGoMainOnlyThree) {
    // Listening starts before Launch, because the announcements checked here are raised while the
    // launcher is created and runs its first frame.
    EventLog models;
    models.Listen({"ChangeModelEventModel", "ChangeModelEventAttack", "ChangeModelEventDefence", "ChangeModelEventMap"});
    Launch();
    const Data& data = Data::Instance();
    EXPECT_EQ(models.seen,
              (std::vector<std::string>{data.MainFBX(), data.MainAttack(), data.MainDefencs(), data.MainMap()}));
    EXPECT_TRUE(Exists("PanelMain"));
    EXPECT_EQ(Count("BGM_1"), 1);

    models.seen.clear();
    // A second log keeps these two events out of `models`, whose exact sequence is compared below.
    // Here just the number of events matters.
    EventLog others;
    others.Listen({"CameraViewEventMainView", "GuideControlEventDestory"});
    // Set to true first, so that the false read at the end can only come from GoMain.
    Data::Instance().isEffectLine = true;
    CityFun::GoMain();
    EXPECT_EQ(models.seen, (std::vector<std::string>{data.MainFBX(), data.MainAttack(), data.MainDefencs()}))
        << "the map is not announced again";
    EXPECT_EQ(others.seen.size(), 2u);
    EXPECT_FALSE(Data::Instance().isEffectLine) << "no cutting until a level is entered again";
}

TEST_F(GameFlowRules, ScreenHeightIsTheAspectRelativeToSixteenByNine) {
    struct Case {
        int w, h;
        float expected;
    };
    // The expected value is (h / w) / (16 / 9). For 1080 x 2340 that is 2.16667 / 1.77778 =
    // 1.21875, and for 1440 x 1920 it is 1.33333 / 1.77778 = 0.75.
    for (const Case c : {Case{1080, 1920, 1.0f}, Case{1080, 2340, 1.21875f}, Case{1440, 1920, 0.75f}}) {
        engine::Screen::SetSize(c.w, c.h);
        // Back to 1 before each launch, so a value left by the case before cannot pass for this
        // one's result.
        Data::Instance().screenHegiht = 1.0f;
        LaunchScript::ResetForTests();
        Launch();
        EXPECT_NEAR(Data::Instance().screenHegiht, c.expected, 1e-5f) << c.w << "x" << c.h;
    }
}

TEST_F(GameFlowRules, ClearingTheStoreHappensOncePerRun) {
    // The reads below use -1 as the default, which tells an erased key from the stored 7 or 8.
    LocalData::SetInt("LocalKeyProbe", 7);
    ConfigDev::i()->IsClear = true;
    Launch();
    EXPECT_EQ(LocalData::GetInt("LocalKeyProbe", -1), -1) << "erased";
    EXPECT_FALSE(ConfigDev::i()->IsClear);
    // The record read afresh still says so; the second launcher of the run erases nothing.
    LocalData::SetInt("LocalKeyProbe", 8);
    // With the flag raised again, the surviving 8 shows that the launcher goes by what this run
    // has already done and not by the flag alone.
    ConfigDev::i()->IsClear = true;
    app->scene().CreateObject("Second")->AddComponent<LaunchScript>();
    EXPECT_EQ(LocalData::GetInt("LocalKeyProbe", -1), 8);
}

// A coroutine whose body does not run at the call: it sets the flag when a host starts it. The
// bool must outlive the routine, since only its address is kept.
engine::Routine Mark(bool* ran) {
    *ran = true;
    co_return;
}

TEST_F(GameFlowRules, RoutinesRunOnTheLauncherAndWithoutOneOnlyTheRedLine) {
    // Takes away any launcher, so that the first start finds no host. The routine is then dropped
    // with a logged line and `ran` stays false.
    LaunchScript::_instance = nullptr;
    MyDebug::SetSwitch([] { return true; });
    bool ran = false;
    {
        engine::Log::Capture log;
        LaunchScript::MyStartRoutine(Mark(&ran));
        EXPECT_FALSE(ran);
        EXPECT_EQ(log.Count("需要实例化<LaunchScript>脚本"), 1u);
    }
    Launch();
    LaunchScript::MyStartRoutine(Mark(&ran));
    // No frame was stepped since the start, so the launcher runs a routine's first part inside
    // MyStartRoutine itself.
    EXPECT_TRUE(ran);
    MyDebug::SetSwitch(nullptr);
}

TEST_F(GameFlowRules, TheMinimalLauncherReadsTheCatalogueAndHasNoRoutineHost) {
    LaunchScript::_instance = nullptr;
    // Both ways to a host are cleared, the launcher's instance and the one given to ConfigManager,
    // so that a host set earlier cannot pick up the catalogue's routine.
    ConfigManager::SetRoutineHost(nullptr);
    MyDebug::SetSwitch([] { return true; });
    // The capture has to be open before InitGame is added, because the line counted below is
    // logged while the component is being created.
    engine::Log::Capture log;
    auto* init = app->scene().CreateObject("InitGame")->AddComponent<InitGame>();
    EXPECT_EQ(InitGame::getInstance.get(), init);
    EXPECT_EQ(log.Count("需要实例化<LaunchScript>脚本"), 1u) << "the catalogue's routine finds no launcher";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(LoadManager::Load("PanelPlay")) << "every resource is registered";
    app->Step();
    EXPECT_FALSE(Exists("PanelMain")) << "it opens no panel";
    MyDebug::SetSwitch(nullptr);
}

TEST_F(GameFlowRules, StartEntersTheLevelAndGoMainLeavesItTheirPanelsGoWithTheirGroups) {
    Launch();
    Data& data = Data::Instance();
    auto* menu = LayerControl::LayerWindowUI->Find("PanelMain")->gameObject().GetComponent<PanelMain>();
    ASSERT_NE(menu, nullptr);
    menu->Btn_Start();
    app->Step();
    EXPECT_EQ(Count("Button"), 1);
    EXPECT_EQ(Count("BGM_2"), 1);
    EXPECT_FALSE(Exists("PanelMain"));
    ASSERT_TRUE(Exists("PanelGame"));
    EXPECT_TRUE(data.isEffectLine);
    EXPECT_EQ(data.CityInxde, 1);
    // One bar judges the level: the in-game panel's own.
    int bars = 0;
    // Looks at the layer's direct children only, where a bar made by loading would stand. The
    // panel's own bar sits deeper, under PanelGame, so it does not count here, and the check after
    // the loop identifies it as the live one.
    for (engine::Transform* child : LayerControl::LayerWindowUI->children())
        bars += child->gameObject().GetComponent<ItemProgress>() != nullptr;
    EXPECT_EQ(bars, 0) << "the bar made by loading is gone";
    EXPECT_EQ(ItemProgress::Live(), PanelGame::Live()->m_itemProgress.get());

    CityFun::GoMain();
    app->Step();
    EXPECT_TRUE(Exists("PanelMain"));
    EXPECT_FALSE(Exists("PanelGame"));
    EXPECT_FALSE(data.isEffectLine);
    EXPECT_FALSE(data.m_itemBuildings.empty()) << "GoMain leaves the level state to the next load";
}

TEST_F(GameFlowRules, TheLevelLabelFollowsEveryCityLoadedUnderThePanel) {
    Launch();
    PanelMain::EntryCity(1);
    ASSERT_NE(PanelGame::Live(), nullptr);
    EXPECT_EQ(PanelGame::Live()->m_levelDes->text(), "关卡1");
    // A replay of another number under the same panel ("PanelGameEventUpdata").
    ASSERT_TRUE(CityFun::LoadingCity(Data::Instance().m_cityInfo, 12));
    // The city info is the same as before and only the number differs, so the label must take its
    // number from the load. No frame is stepped in between: it changes within the call.
    EXPECT_EQ(PanelGame::Live()->m_levelDes->text(), "关卡12");
}

TEST_F(GameFlowRules, SpeedFacesFollowTheTable) {
    struct Row {
        bool speedUp, ready, watched;
        int face;
    };
    // A running speed-up decides first and gives face 2 whatever the other two say. Otherwise
    // `ready` chooses: when true, `watched` picks 1 over 0; when false, the face is 3 and
    // `watched` makes no difference.
    for (const Row r : {Row{true, false, false, 2}, Row{true, true, true, 2}, Row{false, true, false, 0},
                        Row{false, true, true, 1}, Row{false, false, false, 3}, Row{false, false, true, 3}})
        EXPECT_EQ(PanelGame::SpeedFace(r.speedUp, r.ready, r.watched), r.face)
            << r.speedUp << r.ready << r.watched;
}

TEST_F(GameFlowRules, SpeedToggleOnceBoughtNeedsNoVideoAndAPanelGoneWhilePausedGivesTheClockBack) {
    Launch();
    PanelMain::EntryCity(1);
    PanelGame* panel = PanelGame::Live();
    ASSERT_NE(panel, nullptr);
    // Stands for the speed-up already bought, so the press below switches the speed at once.
    Data::Instance().isWatchSpeedUp = true;
    panel->Btn_SpeedUp();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(panel->m_SpeedBtn[2]->activeSelf());
    panel->Btn_Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(PanelGame::IsPaused());
    CityFun::GoMain();  // straight to the menu, the panel goes with EntryMain
    app->Step();
    EXPECT_FALSE(PanelGame::IsPaused());
    // The clock returns to the 2 that the pause had covered, not to the normal 1.
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

// Home during a level asks first, over a stopped battle; no keeps the level (and the
// pause it was asked from), the back key says no, yes goes to the menu.
TEST_F(GameFlowRules, HomeDuringALevelAsksBeforeItEndsTheBattle) {
    Launch();
    PanelMain::EntryCity(1);
    GuideControl::EndAll();
    app->StepFrames(10);
    PanelGame* panel = PanelGame::Live();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_HomeConfirm.get(), nullptr);
    // True only when the card is visible and the panel's flag agrees.
    const auto asking = [&] { return panel->m_HomeConfirm->activeSelf() && PanelGame::IsAskingHome(); };

    const float before = engine::Time::time();
    panel->Btn_EntryMain();
    EXPECT_TRUE(asking());
    EXPECT_FALSE(panel->m_PauseCover->activeSelf()) << "one card at a time";
    app->StepFrames(30);
    // Exact equality is meant: at time scale 0 the game clock does not move at all over the 30
    // frames.
    EXPECT_EQ(engine::Time::time(), before) << "the battle waits for the answer";
    EXPECT_TRUE(Exists("PanelGame"));
    EXPECT_FALSE(Exists("PanelMain"));
    panel->Btn_CancelHome();
    EXPECT_FALSE(asking());
    EXPECT_FALSE(PanelGame::IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    panel->Btn_Pause();
    panel->Btn_EntryMain();
    EXPECT_TRUE(asking());
    EXPECT_FALSE(panel->m_PauseCover->activeSelf());
    panel->Btn_CancelHome();
    EXPECT_TRUE(PanelGame::IsPaused()) << "back to the pause it was asked from";
    EXPECT_TRUE(panel->m_PauseCover->activeSelf());
    panel->Btn_Resume();

    panel->Btn_EntryMain();
    // Press and release are queued together, and the first NewFrame hands them to the step that
    // follows. The NewFrame after that step ends the press, so later frames do not see it again.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);  // the back key, for one frame
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    engine::Input::NewFrame();
    app->Step();
    engine::Input::NewFrame();
    EXPECT_FALSE(asking());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    panel->Btn_EntryMain();
    panel->Btn_ConfirmHome();  // below level 10 no interstitial: straight to the menu
    app->Step();
    EXPECT_TRUE(Exists("PanelMain"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

class WinPanel : public GameFlowRules {
  protected:
    // Wins city `city` with the level counter at `counter` and returns the panel.
    PanelWin* Win(int city, int counter) {
        // The counter and the city have to be in place before SetInit, which stores the win from
        // them.
        LocalData::SetInt(LocalKey::NewLevel, counter);
        Data::Instance().CityInxde = city;
        PanelWin* panel = PanelWin::Create();
        EXPECT_NE(panel, nullptr);
        // EXPECT_NE does not end the function, and ASSERT cannot be used in one that returns a
        // value, so a failed creation has to be kept away from SetInit here.
        if (panel) panel->SetInit();
        return panel;
    }
    static int Gold() { return Data::Instance().UserGold(); }
    // The amount on the counter, which lags behind Gold() from the win until the coin roll or the
    // closing of the panel catches it up.
    static int Shown() { return Data::Instance().GoldShown(); }
};

TEST_F(WinPanel, TheCounterIsRaisedOnlyPastTheCityWon) {
    struct Case {
        int city, counter, after;
    };
    // City 5 won at counter 5 gives 6, the next level to play. City 3 won again at counter 8
    // leaves 8, so replaying an old city moves nothing.
    for (const Case c : {Case{5, 5, 6}, Case{1, 1, 2}, Case{3, 8, 8}, Case{7, 7, 8}}) {
        Win(c.city, c.counter);
        EXPECT_EQ(Data::Instance().NewLevel(), c.after) << "city " << c.city << " at " << c.counter;
        // The key ends in the counter as it was before the win, for instance 8 for city 3 at
        // counter 8. The default is true, so false can only be a stored value.
        EXPECT_FALSE(LocalData::GetBool(std::string(LocalKey::IsGuideLevel) + std::to_string(c.counter), true))
            << "the tutorial of the level counter's level counts as done";
    }
}

// The win is stored the moment the panel opens; the reveal and the shower only show it.
// A panel closed before its reveal is over shows the stored reward at once: the player
// keeps it whatever happens after the win.
TEST_F(WinPanel, TheRewardIsStoredWithTheWinAndShownAfterTheReveal) {
    PanelWin* panel = Win(2, 2);
    EXPECT_EQ(panel->m_gold->text(), "50");
    EXPECT_EQ(panel->m_level->text(), "2");
    EXPECT_EQ(Count("胜利"), 1);
    EXPECT_EQ(Gold(), 50) << "stored with the win";
    EXPECT_EQ(Data::Instance().NewLevel(), 3);
    ASSERT_EQ(panel->m_Show.size(), 4u);
    EXPECT_FALSE(panel->m_Show[3].m_Items.front()->activeSelf());
    app->StepFrames(30);  // half a second: two groups shown, the counter unmoved
    EXPECT_EQ(Shown(), 0);
    app->StepFrames(60);
    EXPECT_TRUE(panel->m_Show[3].m_Items.front()->activeSelf());
    // The coin shower shows the reward: its burst, then the roll half a second later.
    app->StepFrames(150);
    EXPECT_EQ(Shown(), 50);
    EXPECT_EQ(Gold(), 50) << "the roll stores nothing";

    PanelWin* closed = Win(3, 3);
    EXPECT_EQ(Gold(), 100);
    // Ten frames are far less than the reveal needs: after 30 frames above, only two of the four
    // groups were shown.
    app->StepFrames(10);
    closed->Btn_Close();
    EXPECT_EQ(Shown(), 100) << "the counter shows the stored reward at once";
    // As long as the whole reveal and shower took above (30 + 60 + 150 frames), so a second
    // payment would have arrived by now.
    app->StepFrames(240);
    EXPECT_EQ(Gold(), 100) << "no shower pays it again";
    EXPECT_EQ(Shown(), 100);
}

TEST_F(WinPanel, PressesWhileThePanelClosesOpenNoSecondMenu) {
    Launch();
    PanelMain::EntryCity(2);
    PanelWin* panel = Win(2, 2);
    // The three presses come without a frame between them, while the closing panel still exists.
    // The first one has to make the panel ignore the rest, which also leaves a single button
    // sound.
    panel->Btn_NextCity();
    panel->Btn_NextCity();
    panel->Btn_RePlayer();
    app->StepFrames(30);
    // Counted by name over all children, since a Find would stop at one match and hide a second
    // menu.
    int menus = 0;
    for (engine::Transform* child : LayerControl::LayerWindowUI->children())
        menus += child->gameObject().name() == "PanelMain";
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Count("Button"), 1);
}

TEST_F(WinPanel, ARunEndingDuringTheRevealKeepsTheRewardOnce) {
    Win(4, 4);
    EXPECT_EQ(Gold(), 50) << "stored with the win";
    app->StepFrames(20);
    GameExitManager::Static_Quit();
    EXPECT_EQ(Gold(), 50);
    // With the 20 frames before, this makes 110, past the 90 after which the last group was
    // visible in the reward test.
    app->StepFrames(90);
    EXPECT_EQ(Gold(), 50) << "and not again by the reveal";
    GameExitManager::Static_Quit();
    EXPECT_EQ(Gold(), 50);
}

// A win the store refused (a full disk) is the run's all the same, and the end of the run
// writes it when the disk has room again.
TEST_F(WinPanel, AWinTheStoreRefusedIsWrittenAtTheEndOfTheRunWhenThereIsRoom) {
    {
        // The disk is full only for this block. The guard ends before the quit below, which then
        // finds room to write.
        NoRoomOnDisk full;
        Win(4, 4);
    }
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Data::Instance().NewLevel(), 5);
    // Asks the store directly, because Data already answers 50 from memory and would not show that
    // the write was refused.
    EXPECT_FALSE(engine::KeyValueStore::Shared().HasKey(LocalKey::UserGold));
    GameExitManager::Static_Quit();
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt(LocalKey::UserGold), 50);
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt(LocalKey::NewLevel), 5);
}

// There are four pages, 0 to 3: three presses turn them and the fourth closes the panel.
TEST_F(GameFlowRules, HowToPlayTurnsFourPagesAndClosesOnTheFifthPress) {
    Launch();
    EXPECT_EQ(GameAutomation::ScreenName(), "menu");
    PanelPlay* panel = PanelPlay::Create();
    ASSERT_NE(panel, nullptr);
    panel->SetInit();
    EXPECT_EQ(GameAutomation::ScreenName(), "PanelPlay") << "the open panel over the menu";
    const std::string label = panel->m_BtnDes->text();
    // Gives the index of the one visible page, -1 when none is visible and -2 when several are.
    // With pages 1 and 2 both active, the first sets 1 and the second turns it into -2.
    auto shown = [&] {
        int page = -1;
        for (std::size_t i = 0; i < panel->m_Des.size(); ++i)
            if (panel->m_Des[i]->activeSelf()) page = page == -1 ? static_cast<int>(i) : -2;
        return page;
    };
    EXPECT_EQ(shown(), 0);
    for (int press = 1; press <= 3; ++press) {
        panel->Btn_Next();
        EXPECT_EQ(shown(), press);
        EXPECT_EQ(panel->m_BtnDes->text(), press == 3 ? std::string("关闭") : label) << press;
    }
    // The panel pointer must not be used once the object is destroyed. The Ref is taken while it
    // still lives and turns false when it goes, which is what the check below reads.
    engine::Ref<engine::GameObject> object(&panel->gameObject());
    panel->Btn_Next();
    app->StepFrames(30);
    EXPECT_FALSE(object) << "the fourth press closes the panel";
    EXPECT_EQ(Count("Button"), 4);
    EXPECT_EQ(GameAutomation::ScreenName(), "menu");
}

}  // namespace
