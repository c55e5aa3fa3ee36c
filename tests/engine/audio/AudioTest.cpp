// Audio: the null backend headless, the mixer on SDL's dummy driver, clips and sources.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

// A mono 16-bit WAV of silence lasting `seconds`.
std::string WriteWav(const std::string& name, float seconds) {
    // A file of the same name is overwritten: two tests write long.wav, one 2 seconds long and the
    // other 10.
    const std::string path = ::testing::TempDir() + name;
    // Two bytes per sample: 0.5 seconds gives 11025 samples and 22050 bytes.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory. WAV fields are little-endian, so this needs
    // a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: the 44-byte header counts as 36, plus the
    // samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
    return path;
}

class AudioTest : public enginetest::EngineFixture {
protected:
    // Shutdown belongs here rather than in the tests because a failed ASSERT or a skip returns
    // early. It also lets the next test's Init choose its backend anew.
    void TearDown() override {
        EngineFixture::TearDown();
        AudioSystem::Shutdown();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
};

TEST_F(AudioTest, HeadlessUsesTheNullBackendAndPlaysByTheClock) {
    Log::Capture log;
    AudioSystem::Init(true);
    // The repeated Init must change nothing, hence the single log line counted below.
    AudioSystem::Init(true);
    EXPECT_TRUE(AudioSystem::isNull());
    EXPECT_EQ(log.Count("null backend"), 1u);
    auto clip = AudioClip::Load(WriteWav("half.wav", 0.5f));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    AudioSource* s = Source(clip);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 20 * 0.02 = 0.4 seconds, still inside the half-second clip. The next ten frames bring it to
    // 0.6, past the end.
    app->StepFrames(20, 0.02f);
    EXPECT_TRUE(s->isPlaying());
    app->StepFrames(10, 0.02f);
    EXPECT_FALSE(s->isPlaying());
    s->loop = true;
    s->Play();
    // Two seconds, four times the clip's length, so only looping can keep it playing.
    app->StepFrames(100, 0.02f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->SetEnabled(false);  // disabling stops it
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ADeviceThatWillNotOpenFallsBackToNullWithOneLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid after setenv changes the
    // variable.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    Log::Capture log;
    AudioSystem::Init(false);
    EXPECT_TRUE(AudioSystem::isNull());
    EXPECT_EQ(log.Count("null backend"), 1u);
    AudioSource* s = Source(AudioClip::Load(WriteWav("short.wav", 0.1f)));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Restores the environment for later tests that open a device. Only EXPECT checks come before
    // it, so a failure does not skip it. A variable that was unset is removed, since empty is not
    // the same as unset.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, MissingClipsLogOnceAndSourcesWithoutClipsStaySilent) {
    AudioSystem::Init(true);
    Log::Capture log;
    EXPECT_EQ(AudioClip::Load("no/such/sound.ogg"), nullptr);
    // The second request for the same path must still give null but stay quiet.
    EXPECT_EQ(AudioClip::Load("no/such/sound.ogg"), nullptr);
    EXPECT_EQ(log.Count("missing audio clip"), 1u);
    AudioSource* s = Source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MixerPlaysAndStopsOnADeviceWhenOneOpens) {
    AudioSystem::Init(false);
    if (AudioSystem::isNull()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    EXPECT_EQ(AudioSystem::backendName(), "SDL2_mixer");
    // Two seconds leave ample time for the check straight after Play.
    AudioSource* s = Source(AudioClip::Load(WriteWav("long.wav", 2.0f)));
    s->SetVolume(0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// The game closes the device at its end while clips are still held by the asset caches;
// a clip that goes after the device must still free the sound it decoded (two music loops
// are 1.8 MB).
TEST_F(AudioTest, AClipThatOutlivesTheDeviceStillFreesItsDecodedSound) {
    const std::string path = WriteWav("long.wav", 10.0f);  // 441 KB decoded
    AudioSystem::Init(false);
    if (AudioSystem::isNull()) GTEST_SKIP() << "no dummy audio device";
    AudioSystem::Shutdown();  // the first open's lasting allocations out of the count
    // uordblks is glibc's count of heap bytes in use. The path string and file were made earlier,
    // so they do not disturb the difference.
    const std::size_t before = mallinfo2().uordblks;
    AudioSystem::Init(false);
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    // Without a decoded chunk the test would pass without proving anything.
    ASSERT_NE(clip->chunk(), nullptr);
    // The order is the point of the test: the device closes first, then the last reference to the
    // clip goes.
    AudioSystem::Shutdown();
    clip.reset();
    const std::size_t after = mallinfo2().uordblks;
    // The 100000 bytes of slack absorb small allocations but stay well below the 441000 a leaked
    // clip would leave. The unsigned difference is printed only on failure, when after is the
    // larger, so it cannot wrap.
    EXPECT_LT(after, before + 100000) << after - before << " bytes still allocated after the clip went";
}

}  // namespace
