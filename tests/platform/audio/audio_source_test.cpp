// Audio sources headless: plays, one-shots, delays and pauses, kept in step per frame.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kerbside {
namespace {

// Checks audio sources by stepping a headless world and reading back their state and the mixer's
// count of live voices. The fixture puts one source in an empty scene, and the tests give it sine
// clips of known length made by this helper, so the moment a sound should end can be worked out.
// Plays, one-shots and delays are then followed across frames, with the game frozen or the source
// or listener paused. The last test reads the spectrum of a playing tone.
std::unique_ptr<AudioClip> tone(float seconds, float hz = 440.0f, int rate = 8000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
    return AudioClip::fromSamples("tone", std::move(s), rate);
}

class AudioSourceTest : public ::testing::Test {
protected:
    test::TestWorld w;
    std::unique_ptr<AudioClip> clip = tone(0.5f);
    // Initialised after w, which it uses, because members are built in the order they are
    // declared. playOnAwake is turned off before the first frame, so the source sounds only when a
    // test starts it.
    AudioSource& source = [this]() -> AudioSource& {
        auto& s = w.emptyScene().createObject("Shop").add<AudioSource>();
        s.playOnAwake = false;
        return s;
    }();
};

TEST_F(AudioSourceTest, PlayEndsAfterTheClipsDuration) {
    source.clip = clip.get();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_EQ(w.platform.audio->voices().voiceCount(), 1u);
    w.seconds(0.4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 0.02f);
    // 0.55 s in all, past the clip's 0.5 s, and the finished voice must be gone from the mixer
    // too.
    w.seconds(0.15);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(w.platform.audio->voices().voiceCount(), 0u);

    source.loop = true;
    source.play();
    w.seconds(1.2);
    EXPECT_TRUE(source.isPlaying());
    // Counts calls to play(), not rounds of the loop, which has gone round twice by now.
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreCounted) {
    auto buy = tone(0.3f), error = tone(0.1f);
    source.playOneShot(buy.get());
    w.seconds(0.05);
    source.playOneShot(error.get(), 0.5f);
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_EQ(source.lastOneShot(), error.get());
    EXPECT_EQ(source.activeOneShots(), 2);
    EXPECT_FALSE(source.isPlaying()); // one-shots are not the source's clip
    // At 0.2 s the short sound, started at 0.05 and 0.1 long, is over, while the first runs until
    // 0.3.
    w.seconds(0.15);
    EXPECT_EQ(source.activeOneShots(), 1);
    w.seconds(0.2);
    EXPECT_EQ(source.activeOneShots(), 0);
    EXPECT_EQ(w.platform.audio->voices().voiceCount(), 0u);

    source.playOneShot(nullptr);
    // The call without a clip is logged but not counted.
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_TRUE(w.log.contains("PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, DelayedPlayWaitsInGameTime) {
    source.clip = clip.get();
    source.playDelayed(1.0f);
    w.seconds(0.5);
    EXPECT_EQ(source.playCount(), 0);
    w.time().timeScale = 0.0f; // frozen game: the delay holds
    // Longer than the half second still to wait, so a delay measured in real time would have
    // fired.
    w.seconds(2.0);
    EXPECT_EQ(source.playCount(), 0);
    w.time().timeScale = 1.0f;
    // 0.5 s before the freeze and 0.55 s after it make 1.05 s of game time, just past the delay.
    w.seconds(0.55);
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseAndListenerPauseHoldThePlace) {
    source.clip = clip.get();
    source.play();
    w.seconds(0.1);
    source.pause();
    w.seconds(1.0);
    EXPECT_FALSE(source.isPlaying());
    source.unPause();
    EXPECT_NEAR(source.time(), 0.1f, 0.02f);

    // This pauses the whole mixer rather than the source, and the place must hold in the same way.
    w.platform.audio->setPaused(true);
    w.seconds(1.0);
    EXPECT_NEAR(source.time(), 0.1f, 0.02f);
    w.platform.audio->setPaused(false);
    w.seconds(0.1);
    // 0.1 s before the pauses and 0.1 s after them; neither paused second counts.
    EXPECT_NEAR(source.time(), 0.2f, 0.02f);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(w.platform.audio->voices().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SpectrumPeaksAtTheTonesBin) {
    // 256 bins over 8000 Hz: 15.625 Hz per bin, a 500 Hz tone lands in bin 32.
    auto bass = tone(1.0f, 500.0f);
    source.clip = bass.get();
    // A silent source still returns the requested number of bins, all zero. A refused size, as at
    // the end of this test, returns an empty vector instead.
    EXPECT_EQ(source.getSpectrumData(256), std::vector<float>(256, 0.0f)); // not playing
    source.play();
    w.seconds(0.2);
    auto bins = source.getSpectrumData(256);
    ASSERT_EQ(bins.size(), 256u);
    auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_EQ(peak, 32);
    // A sine of amplitude 1 reads about 0.5 in its own bin, and a bin far from it stays near zero.
    EXPECT_NEAR(bins[32], 0.5f, 0.05f);
    EXPECT_LT(bins[100], 0.01f);
    EXPECT_TRUE(source.getSpectrumData(100).empty());
}

} // namespace
} // namespace kerbside
