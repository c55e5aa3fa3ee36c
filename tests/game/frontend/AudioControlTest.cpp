// The audio player against the shipped sound table on the null backend: every key of the
// table plays, the effect pool grows and reuses as it should, and the music and sound
// switches silence and restore without restarting anything.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "game/frontend/PlayAudio.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendFixture;
using AudioControlTest = FrontendFixture;

// Plays clips through the audio player's static calls and then reads the state of its channels:
// one for music and a growing pool for effects. MakeAudio gives a test its player and Seconds lets
// time pass, so whether a sound still runs follows from the length of its clip. The on and off
// settings are kept in Data, and a test that flips one while the player exists also dispatches the
// matching event, so that the player takes it up. The two tests of the table and its parsing need
// no player.
TEST_F(AudioControlTest, TheTableHoldsEveryKeyOfTheGameWithAClipOfItsKind) {
    struct Row {
        const char* key;
        AudioType type;
        bool loop;
    };
    const Row rows[] = {
        {"Button", AudioType::Sound, false},         {"BGM_1", AudioType::BGM, true},
        {"BGM_2", AudioType::BGM, true},             {"胜利", AudioType::Sound, false},
        {"失败", AudioType::Sound, false},           {"胜利获得金币", AudioType::Sound, false},
        {"点击建筑", AudioType::Sound, false},       {"点击建筑_建立连接", AudioType::Sound, false},
        {"点击建筑_后放弃连接", AudioType::Sound, false}, {"建筑被我方占领", AudioType::Sound, false},
        {"建筑被敌方占领", AudioType::Sound, false}, {"建筑数值减少", AudioType::Sound, false},
        {"建筑楼层降低", AudioType::Sound, false},   {"取消连接", AudioType::Sound, false},
        {"小人碰撞", AudioType::Sound, false},
    };
    // Capturing starts before the first lookup, so a line logged by any lookup in the loop is
    // caught by the check at the end.
    engine::Log::Capture log;
    for (const Row& row : rows) {
        const MyAudioClip* clip = AudioSpace::GetAudioByKey(row.key);
        ASSERT_NE(clip, nullptr) << row.key;
        EXPECT_EQ(clip->AudioType, row.type) << row.key;
        EXPECT_EQ(clip->m_loop, row.loop) << row.key;
        ASSERT_TRUE(clip->m_clip) << row.key;
        // Effects are short; the music loops last 20 to 40 s.
        const float length = clip->m_clip->length();
        if (row.type == AudioType::BGM) EXPECT_TRUE(length >= 20.0f && length <= 40.0f) << row.key << " " << length;
        else EXPECT_TRUE(length > 0.02f && length <= 2.0f) << row.key << " " << length;
        EXPECT_GT(clip->m_Volume, 0.0f) << row.key;
    }
    // The loop shows that the 15 distinct keys are present; equal sizes then show that the table
    // has no key beyond them. A sound added to the table needs a row here too.
    EXPECT_EQ(AudioSpace::Instance()->m_dicEliminateClips.size(), std::size(rows));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(AudioControlTest, AMissingKeyPlaysNothingButIsNotedForTheAutomation) {
    AudioControl& audio = MakeAudio();
    // Drops the keys noted so far, so that the count below covers just the two sounds of this
    // test.
    BattleAutomation::ClearSounds();
    AudioControl::PlayAudioDic("没有这个声音");
    EXPECT_TRUE(audio.m_SoundAudioSources.empty());
    EXPECT_FALSE(audio.m_BGMAudioSource->isPlaying());
    // The battle's hook goes through the player, so its keys are still recorded.
    BattleHooks::Call(BattleHooks::PlayAudioDic, std::string_view("小人碰撞"));
    // One channel, not two: the missing key made none, and this sound is the first to need one.
    EXPECT_EQ(audio.m_SoundAudioSources.size(), 1u);
    EXPECT_TRUE(audio.m_SoundAudioSources[0]->isPlaying());
    EXPECT_EQ(AudioControl::Create(), &audio) << "one player for the run";
    const auto sounds = nlohmann::json::parse(BattleAutomation::State())["sounds"];
    // The key is noted whether or not a clip is found, so the missing one counts as well and the
    // keys stand in the order they were asked for.
    EXPECT_EQ(sounds["count"], 2);
    EXPECT_EQ(sounds["last"], nlohmann::json::array({"没有这个声音", "小人碰撞"}));
}

TEST_F(AudioControlTest, OverlappingEffectsGrowThePoolAndTheLastFreeChannelIsReused) {
    AudioControl& audio = MakeAudio();
    for (int i = 0; i < 3; ++i) AudioControl::PlayAudioDic("点击建筑");  // 0.14 s each, all at once
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 3u);
    for (const auto& source : audio.m_SoundAudioSources) EXPECT_TRUE(source->isPlaying());
    // 0.3 s is past the 0.14 s of the clips, so the three channels have run out but stay in the
    // pool.
    Seconds(0.3f);
    for (const auto& source : audio.m_SoundAudioSources) EXPECT_FALSE(source->isPlaying());
    AudioControl::PlayAudioDic("Button");
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 3u);  // the pool never grows while one is free ...
    EXPECT_FALSE(audio.m_SoundAudioSources[0]->isPlaying());
    EXPECT_FALSE(audio.m_SoundAudioSources[1]->isPlaying());
    EXPECT_TRUE(audio.m_SoundAudioSources[2]->isPlaying());  // ... and the last free one plays
    EXPECT_EQ(audio.m_SoundAudioSources[2]->clip, AudioSpace::GetAudioByKey("Button")->m_clip);
}

TEST_F(AudioControlTest, WithSoundOffAnEffectPlaysSilentlyOnAChannelOfItsOwn) {
    // Set before the player is made: with no event sent, the zero volumes below show that a new
    // player starts from the stored setting.
    Data::Instance().SetIsSound(false);
    AudioControl& audio = MakeAudio();
    EXPECT_EQ(audio.m_SoundVolume, 0.0f);
    EXPECT_EQ(audio.m_SoundAudioSource->volume(), 0.0f);
    AudioControl::PlayAudioDic("小人碰撞");
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 1u);
    EXPECT_TRUE(audio.m_SoundAudioSources[0]->isPlaying());
    EXPECT_EQ(audio.m_SoundAudioSources[0]->volume(), 0.0f);
    // Switched on again, the next effect is heard at its table volume.
    Data::Instance().SetIsSound(true);
    // The setting is stored first and the event sent second, so the player finds the new value
    // when it handles the event.
    DispathMethod::dispathNullParamEvent(AudioControl::Sound);
    AudioControl::PlayAudioDic("Button");
    // No time has passed since the silent effect began, so its channel is still busy and the
    // second effect needs another. Silence does not make a channel free.
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 2u);
    EXPECT_FLOAT_EQ(audio.m_SoundAudioSources[1]->volume(), AudioSpace::GetAudioByKey("Button")->m_Volume);
}

TEST_F(AudioControlTest, MusicOffAndOnRestoresItsVolumeWithoutRestartingIt) {
    AudioControl& audio = MakeAudio();
    const MyAudioClip& menu = *AudioSpace::GetAudioByKey("BGM_1");
    // Played once (not looping) so that a restart would show in when it ends.
    AudioControl::PlayBGM(menu.m_clip, 0.6f, false);
    engine::AudioSource& music = *audio.m_BGMAudioSource;
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);
    Seconds(5);
    Data::Instance().SetIsMusic(false);
    DispathMethod::dispathNullParamEvent(AudioControl::BGM);
    EXPECT_EQ(music.volume(), 0.0f);
    EXPECT_TRUE(music.isPlaying());  // silent, not stopped
    Seconds(1);
    Data::Instance().SetIsMusic(true);
    DispathMethod::dispathNullParamEvent(AudioControl::BGM);
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);
    EXPECT_TRUE(music.isPlaying());
    // 6 s have passed, so this waits for the rest of the clip and half a second more. With a 30 s
    // clip that is 24.5 s, ending at 30.5 s. Music restarted at 6 s would then have 5.5 s left,
    // and music paused for the silent second would have 0.5 s left, so either would still be
    // playing and fail the check.
    Seconds(menu.m_clip->length() - 6 + 0.5f);
    EXPECT_FALSE(music.isPlaying()) << "the music ends when it would have without the switch";
}

TEST_F(AudioControlTest, MusicSwitchedOnBeforeAnyMusicStaysSilentUntilTheNextMusic) {
    Data::Instance().SetIsMusic(false);
    AudioControl& audio = MakeAudio();
    Data::Instance().SetIsMusic(true);
    DispathMethod::dispathNullParamEvent(AudioControl::BGM);
    // The player's music level is back at 1 while the channel stays at 0: with no music played yet
    // there is no clip volume to restore. The next play sets the channel from the table.
    EXPECT_EQ(audio.m_BGMVolume, 1.0f);
    EXPECT_EQ(audio.m_BGMAudioSource->volume(), 0.0f);
    AudioControl::PlayAudioDic("BGM_2");
    EXPECT_FLOAT_EQ(audio.m_BGMAudioSource->volume(), AudioSpace::GetAudioByKey("BGM_2")->m_Volume);
    // A new music replaces the old one on the one channel.
    AudioControl::PlayAudioDic("BGM_1");
    EXPECT_EQ(audio.m_BGMAudioSource->clip, AudioSpace::GetAudioByKey("BGM_1")->m_clip);
    EXPECT_TRUE(audio.m_BGMAudioSource->isPlaying());
    EXPECT_TRUE(audio.m_SoundAudioSources.empty());
}

TEST_F(AudioControlTest, PlayAudioPlaysOnClickThroughItsButtonOrEachTimeItIsShown) {
    AudioControl& audio = MakeAudio();
    const auto clip = AudioSpace::GetAudioByKey("Button")->m_clip;
    engine::GameObject* clicked = app->scene().CreateObject("Clicked");
    // The component is added and filled in while its object is inactive, so its clip is in place
    // when activation sets it up. The second object below is prepared the same way, with its mode
    // and delay.
    clicked->SetActive(false);
    auto* onClick = clicked->AddComponent<PlayAudio>();
    onClick->m_clip = clip;
    clicked->SetActive(true);
    auto* button = clicked->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << "a button is added when the object has none";
    EXPECT_TRUE(audio.m_SoundAudioSources.empty());
    button->onClick.Invoke();
    EXPECT_EQ(audio.m_SoundAudioSources.size(), 1u);

    const auto fanfare = AudioSpace::GetAudioByKey("胜利")->m_clip;  // 1.6 s
    engine::GameObject* shown = app->scene().CreateObject("Shown");
    shown->SetActive(false);
    auto* onShow = shown->AddComponent<PlayAudio>();
    onShow->m_clip = fanfare;
    onShow->m_mode = AudioPlayMode::Show;
    onShow->m_delay = 0.5f;
    shown->SetActive(true);
    EXPECT_EQ(shown->GetComponent<engine::Button>(), nullptr);
    // The delay is 0.5 s: after 0.3 s the channel still holds the click's clip, and after 0.6 s
    // the fanfare has taken it over.
    Seconds(0.3f);
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 1u);
    EXPECT_NE(audio.m_SoundAudioSources[0]->clip, fanfare) << "still waiting its delay";
    Seconds(0.3f);
    ASSERT_EQ(audio.m_SoundAudioSources.size(), 1u);  // the click's channel was free again
    EXPECT_EQ(audio.m_SoundAudioSources[0]->clip, fanfare);
    EXPECT_TRUE(audio.m_SoundAudioSources[0]->isPlaying());
    // Shown again, then gone before its delay is up: the object's sound goes with it.
    shown->SetActive(false);
    shown->SetActive(true);
    engine::Destroy(shown);
    Seconds(0.7f);
    // A second fanfare would have been due 0.5 s after the second showing, within the 0.7 s
    // waited. The first one lasts 1.6 s and still holds the only channel, so another would have
    // shown as a second channel.
    EXPECT_EQ(audio.m_SoundAudioSources.size(), 1u) << "no second fanfare";
}

TEST_F(AudioControlTest, BadEntriesOfATableAreLeftOutWithALineEachAndALaterKeyWins) {
    engine::Log::Capture log;
    const auto table = AudioSpace::FromJson(nlohmann::json::parse(R"({"m_eliminateClips": [
        {"m_key": "a", "m_clip": "Sound_Button"},
        {"m_key": "b", "m_clip": "Sound_Button", "AudioType": "Loud"},
        {"m_key": "c"},
        {"m_key": "d", "m_clip": "Sound_Button", "m_Volume": "high", "m_loop": 1},
        {"m_key": "a", "m_clip": "Sound_Defeat", "m_Volume": 0.5},
        {"m_key": "e", "m_clip": "NoSuchClip"}
    ]})"), "test table");
    // An unknown type (b) or a missing clip name (c) drops the entry, while a field of the wrong
    // kind (d) only falls back to its default: volume 1 and no looping. The list keeps both
    // entries for "a"; the dictionary has one, taken from the later.
    EXPECT_EQ(table->m_eliminateClips.size(), 4u);  // a, d, a, e
    ASSERT_EQ(table->m_dicEliminateClips.count("a"), 1u);
    EXPECT_EQ(table->m_dicEliminateClips["a"].m_clip, LoadManager::LoadAudioClip("Sound_Defeat"));
    EXPECT_FLOAT_EQ(table->m_dicEliminateClips["a"].m_Volume, 0.5f);
    EXPECT_FLOAT_EQ(table->m_dicEliminateClips["d"].m_Volume, 1.0f);
    EXPECT_FALSE(table->m_dicEliminateClips["d"].m_loop);
    EXPECT_FALSE(table->m_dicEliminateClips["e"].m_clip);  // kept, and silent
    EXPECT_EQ(table->m_dicEliminateClips.count("b"), 0u);
    EXPECT_EQ(log.lines().size(), 5u);  // b, c, d twice, e
    // The name passed to FromJson appears in each line, which tells the reader of the log which
    // table is at fault.
    for (const auto& line : log.lines()) EXPECT_NE(line.text.find("test table"), std::string::npos) << line.text;
}

}  // namespace
