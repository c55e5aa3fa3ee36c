// The settings panel, the waiting shield and the loading screen on the shipped templates;
// the settings persisted across a restart.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/frontend/PanelLoading.h"
#include "game/frontend/PanelSetting.h"
#include "game/input/InputHooks.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendFixture;
using SettingsPanelTest = FrontendFixture;

// Drives the settings panel, the waiting shield and the loading screen the way the game does,
// through button clicks, static calls and events, and reads the result from their widgets.
// Settings travel from a button into Data and its store; Restart reads them back, and a new panel
// or audio player must then agree with them. The shield and the loading screen are watched through
// Refs, which turn empty once the object is gone. Timing is checked by running game seconds or
// single frames between the steps.
bool Grey(const engine::Image* image) { return image && image->grayscale(); }

// Invokes the handler directly, with no pointer input. The ASSERT leaves only this helper when the
// button is missing; the calling test goes on.
void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
}

TEST_F(SettingsPanelTest, EachSwitchShowsOnOrOffAndItsIconGreyWhileOff) {
    struct Case {
        bool music, sound, shake, colorBlind;
    };
    // Over the four cases each switch is seen both on and off, and in differing combinations, so a
    // row wired to its neighbour's setting would show.
    for (const Case c : {Case{true, true, true, false}, Case{false, true, false, true}, Case{true, false, true, true},
                         Case{false, false, false, false}}) {
        Data::Instance().SetIsMusic(c.music);
        Data::Instance().SetIsSound(c.sound);
        Data::Instance().SetIsShake(c.shake);
        Data::Instance().SetIsColorBlind(c.colorBlind);
        Restart();  // read back from the store, as a new run would
        PanelSetting* panel = PanelSetting::Create();
        ASSERT_NE(panel, nullptr);
        const struct {
            engine::Text* label;
            engine::Image* icon;
            engine::Button* pill;
            bool on;
        } rows[] = {{panel->m_music.get(), panel->m_ImageMusic.get(), panel->m_BtnMusic.get(), c.music},
                    {panel->m_sound.get(), panel->m_ImageSound.get(), panel->m_BtnSound.get(), c.sound},
                    {panel->m_shake.get(), panel->m_ImageShake.get(), panel->m_BtnShake.get(), c.shake},
                    {panel->m_colorBlind.get(), panel->m_ImageColorBlind.get(), panel->m_BtnColorBlind.get(),
                     c.colorBlind}};
        for (const auto& row : rows) {
            ASSERT_NE(row.label, nullptr);
            EXPECT_EQ(row.label->text(), row.on ? "On" : "Off");
            EXPECT_EQ(Grey(row.icon), !row.on);
            ASSERT_NE(row.pill, nullptr);
            // The pill's colour sits on the Image of the button's own object, apart from the icon
            // that turns grey.
            EXPECT_EQ(row.pill->gameObject().GetComponent<engine::Image>()->color,
                      row.on ? PanelSetting::kOnColor : PanelSetting::kOffColor);
        }
        EXPECT_EQ(panel->m_language->text(), "中文");
        // Destroyed at once, so that no panel from this case is alive when the next one restarts
        // and creates its own.
        engine::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(SettingsPanelTest, TheButtonsFlipTheSwitchesTellTheAudioAndClick) {
    AudioControl& audio = MakeAudio();
    // Music must be running first, or there would be no volume to watch when its switch is
    // flipped.
    AudioControl::PlayAudioDic("BGM_1");
    PanelSetting* panel = PanelSetting::Create();
    ASSERT_NE(panel, nullptr);

    Click(panel->m_BtnMusic);
    EXPECT_FALSE(Data::Instance().IsMusic());
    EXPECT_EQ(panel->m_music->text(), "Off");
    EXPECT_EQ(audio.m_BGMAudioSource->volume(), 0.0f);
    // Switching music off only takes the volume to 0; the track plays on, so switching it back on
    // needs no new start.
    EXPECT_TRUE(audio.m_BGMAudioSource->isPlaying());
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 1u);
    EXPECT_GT(audio.m_SoundAudioSources[0]->volume(), 0.0f);  // the click is heard

    Seconds(0.2f);
    Click(panel->m_BtnSound);
    EXPECT_FALSE(Data::Instance().IsSound());
    EXPECT_EQ(panel->m_sound->text(), "Off");
    EXPECT_TRUE(Grey(panel->m_ImageSound.get()));
    // Still one source after the second click: the list has not grown.
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 1u);
    EXPECT_TRUE(audio.m_SoundAudioSources[0]->isPlaying());
    EXPECT_EQ(audio.m_SoundAudioSources[0]->volume(), 0.0f);  // its own click is already silent

    Click(panel->m_BtnShake);
    EXPECT_FALSE(Data::Instance().IsShake());
    EXPECT_EQ(panel->m_shake->text(), "Off");

    Click(panel->m_BtnMusic);
    EXPECT_TRUE(Data::Instance().IsMusic());
    // Back to the volume configured for this track, not simply to full.
    EXPECT_FLOAT_EQ(audio.m_BGMAudioSource->volume(), AudioSpace::GetAudioByKey("BGM_1")->m_Volume);

    // The how-to-play panel is not there yet: the button logs that and nothing breaks.
    Click(panel->m_BtnShouMing);
    // The panel pointer must not be used once the panel has closed; the Ref can still be asked.
    const engine::Ref<PanelSetting> open(panel);
    Click(panel->m_BtnClose);
    Seconds(0.5f);
    EXPECT_FALSE(open) << "closed";
}

TEST_F(SettingsPanelTest, EverySettingSurvivesARestart) {
    {
        // One click on each button turns each setting away from its starting value: music, sound
        // and shake go off, colour-blind mode goes on and the language becomes English. The checks
        // after the restart therefore cannot pass on defaults.
        PanelSetting* panel = PanelSetting::Create();
        ASSERT_NE(panel, nullptr);
        for (auto* button : {&panel->m_BtnMusic, &panel->m_BtnSound, &panel->m_BtnShake, &panel->m_BtnColorBlind,
                             &panel->m_BtnLanguage})
            Click(*button);
    }
    Restart();
    EXPECT_FALSE(Data::Instance().IsMusic());
    EXPECT_FALSE(Data::Instance().IsSound());
    EXPECT_FALSE(Data::Instance().IsShake());
    EXPECT_TRUE(Data::Instance().IsColorBlind());
    EXPECT_EQ(Data::Instance().Language(), "en");
    // The start-up applies them: a silent audio player, English labels.
    AudioSettingComponents::Install();
    AudioControl& audio = MakeAudio();
    EXPECT_EQ(audio.m_BGMVolume, 0.0f);
    EXPECT_EQ(audio.m_SoundVolume, 0.0f);
    PanelSetting* panel = PanelSetting::Create();
    EXPECT_EQ(panel->m_language->text(), "English");
    // On and Off are not Chinese, so they show as written in either language.
    EXPECT_EQ(panel->m_music->shownText(), "Off");
}

TEST_F(SettingsPanelTest, TwoShieldRequestsWithinTheirTimeMakeOneShieldGoneAfterTheFirst) {
    // The hook must be set before it can be called on the next line.
    ASSERT_TRUE(InputHooks::ShowWaiting);
    InputHooks::ShowWaiting(1.2f);  // what the camera views do at each glide
    const engine::Ref<engine::GameObject> first = PanelWaiting::panel;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().parent(), LayerControl::Shield.get());
    Seconds(0.5f);
    PanelWaiting::Create(1.2f);
    // The second request finds the shield already up and keeps it. It does not extend the time
    // either: counted from the second call the shield would last until 1.7 s, yet it is gone at
    // 1.3 s.
    EXPECT_EQ(PanelWaiting::panel, first);
    EXPECT_EQ(LayerControl::Shield->childCount(), 1u);
    Seconds(0.6f);  // 1.1 s after the first
    EXPECT_TRUE(first);
    Seconds(0.2f);  // 1.3 s
    EXPECT_FALSE(first);
    EXPECT_FALSE(PanelWaiting::panel);
    // A removal asked for later moves the pending one.
    PanelWaiting::Create(1.0f);
    const engine::Ref<engine::GameObject> second = PanelWaiting::panel;
    // Moves the removal from 1 s to 2 s: the shield is still there at 1.5 s and gone at 2.2 s.
    PanelWaiting::StaticDestroy(2.0f);
    Seconds(1.5f);
    EXPECT_TRUE(second);
    Seconds(0.7f);
    EXPECT_FALSE(second);
    // Without a delay the shield stays until it is removed.
    PanelWaiting::Create();
    // Far longer than the delays used above, so a hidden default time of that order would show.
    Seconds(3);
    EXPECT_TRUE(PanelWaiting::panel);
    PanelWaiting::StaticDestroy(0);
    Seconds(0.1f);
    EXPECT_FALSE(PanelWaiting::panel);
}

TEST_F(SettingsPanelTest, WithoutTheBackgroundLayerTheShieldStillGoesInTime) {
    // The layer node is static and shared, so it is kept here and put back at the end; otherwise
    // whatever runs next would find it empty.
    const LayerControl::Node background = LayerControl::BackGround;
    LayerControl::BackGround = {};
    PanelWaiting::Create(0.5f);
    const engine::Ref<engine::GameObject> shield = PanelWaiting::panel;
    ASSERT_TRUE(shield);
    Seconds(0.6f);
    EXPECT_FALSE(shield) << "a removal without an owner would leave the screen blocked";
    LayerControl::BackGround = background;
}

TEST_F(SettingsPanelTest, TheLoadingBarFillsInTenFramesOrAsToldAndThenGoes) {
    PanelLoading* loading = PanelLoading::Create();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->I_Progress);
    // Taken while the screen exists, because loading points to a freed object once the bar is full
    // and the screen goes.
    const engine::Ref<engine::GameObject> screen(&loading->gameObject());
    EXPECT_EQ(loading->I_Progress->fillAmount(), 0.0f);
    app->StepFrames(5);
    // Five frames of a tenth each give 0.5; the tolerance allows for one frame more or less.
    EXPECT_NEAR(loading->I_Progress->fillAmount(), 0.5f, 0.11f);
    // The value replaces the fill and is not added to it: about 0.5 becomes 0.2, not 0.7.
    DispathMethod::dispathEvent(PanelLoading::AddProgress, 0.2f);
    EXPECT_FLOAT_EQ(loading->I_Progress->fillAmount(), 0.2f);
    engine::Log::Capture log;
    // The event carries a value of any type, so the receiver has to cope with a string where it
    // expects a float: one log line and no change.
    DispathMethod::dispathEvent(PanelLoading::AddProgress, std::string("half"));  // bad: the bar stays
    EXPECT_FLOAT_EQ(loading->I_Progress->fillAmount(), 0.2f);
    EXPECT_EQ(log.lines().size(), 1u);
    DispathMethod::dispathNullParamEvent(PanelLoading::Finish);
    // Finish does not remove the screen on the spot; it goes within the next ten frames.
    EXPECT_TRUE(screen);
    app->StepFrames(10);
    EXPECT_FALSE(screen) << "gone once full";
}

}  // namespace
