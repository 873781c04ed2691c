// The master mixer: exposed parameters, snapshots, listener, and the software mix.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace kerbside {
namespace {

// Checks the mixer from two sides: the parameter and snapshot state, stepped by a whole test world
// or by hand through advance(), and the samples that mix() writes for a playing voice. The mixing
// tests share a fixture whose mono sine is compared, sample by sample, with the interleaved stereo
// output. A voice keeps its read position between mix() calls, so later expectations index the
// tone from where the earlier calls stopped.
std::vector<float> sine(int frames, float hz, int rate) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
    return s;
}

TEST(AudioMixer, SnapshotsBlendOverRealTime) {
    test::TestWorld w; // reads the game's mixer set-up
    AudioMixer& mixer = *w.platform.audio;
    ASSERT_TRUE(mixer.hasSnapshot("Paused"));
    EXPECT_FLOAT_EQ(mixer.getFloat("volume"), 0.0f);

    ASSERT_TRUE(mixer.transitionTo("Paused", 1.0f));
    const float target = -20.0f;
    w.time().timeScale = 0.0f; // real time drives it, not game time
    w.seconds(0.5);
    // The blend covers 20 units in one second, so the tolerance of 0.4 allows 0.02 s of frame
    // rounding around the halfway value of -10.
    EXPECT_NEAR(mixer.getFloat("volume"), target / 2, 0.4f);
    EXPECT_TRUE(mixer.inTransition());
    w.seconds(0.6);
    EXPECT_FLOAT_EQ(mixer.getFloat("volume"), target);
    EXPECT_FALSE(mixer.inTransition());

    EXPECT_TRUE(mixer.transitionTo("Normal", 0.0f)); // at once
    EXPECT_FLOAT_EQ(mixer.getFloat("volume"), 0.0f);
    EXPECT_FALSE(mixer.transitionTo("Nope", 1.0f));
    EXPECT_FALSE(mixer.setFloat("nope", 1.0f));
    float v = 1.0f;
    EXPECT_FALSE(mixer.getFloat("nope", v));
}

TEST(AudioMixer, SetFloatCancelsARunningTransition) {
    AudioMixer mixer;
    mixer.addSnapshot("Quiet", {{"volume", -40.0f}});
    mixer.transitionTo("Quiet", 1.0f);
    mixer.advance(0.25f);
    // A quarter of the way from 0 to -40 is -10: the blend is linear in the parameter's own units.
    EXPECT_NEAR(mixer.getFloat("volume"), -10.0f, 1e-4);
    mixer.setFloat("volume", -3.0f);
    mixer.advance(1.0f);
    EXPECT_FLOAT_EQ(mixer.getFloat("volume"), -3.0f);
}

TEST(AudioMixer, ConfigureNamesTheBadMember) {
    AudioMixer mixer;
    std::string error;
    EXPECT_FALSE(
        mixer.configure(nlohmann::json::parse(R"({"snapshots": {"P": {"volume": "x"}}})"), error));
    EXPECT_EQ(error, "/snapshots/P/volume: expected a number");
}

class Mix : public ::testing::Test {
protected:
    static constexpr int rate = 8000, frames = 400;
    AudioMixer mixer;
    // Holds 800 samples, enough for two mixes of 400 frames at pitch 1 or a single one at pitch 2.
    std::vector<float> tone = sine(frames * 2, 250.0f, rate);
    // Two floats per frame, preset to 9 so that frames left unwritten, or added to instead of
    // overwritten, fail the comparisons.
    std::vector<float> out = std::vector<float>(frames * 2, 9.0f);
    VoiceId start(float pitch = 1.0f) {
        VoiceSettings s;
        s.samples = std::make_shared<std::vector<float>>(tone);
        s.sampleRate = rate;
        s.pitch = pitch;
        return mixer.voices().start(s);
    }
};

TEST_F(Mix, KnownSineComesOutAtUnitVolume) {
    start();
    mixer.mix(out.data(), frames, rate);
    for (int i = 0; i < frames; ++i) {
        ASSERT_NEAR(out[2 * i], tone[i], 1e-6) << i;
        ASSERT_NEAR(out[2 * i + 1], tone[i], 1e-6) << i;
    }
}

TEST_F(Mix, PitchResamplesAndTheClipEnds) {
    start(2.0f);
    mixer.mix(out.data(), frames, rate);
    for (int i = 0; i < frames; ++i)
        ASSERT_NEAR(out[2 * i], tone[2 * i], 1e-6) << i;
    EXPECT_EQ(mixer.voices().voiceCount(), 0u); // played out
}

TEST_F(Mix, MasterVolumeListenerAndPauseScaleEverything) {
    start();
    mixer.setFloat("volume", -80.0f);
    // The silent mix still moves the voice on by 400 samples, so the next comparison starts at
    // tone[frames].
    mixer.mix(out.data(), frames, rate);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);

    mixer.setFloat("volume", -6.0206f); // half
    mixer.setListenerVolume(0.5f);
    mixer.mix(out.data(), frames / 2, rate);
    for (int i = 0; i < frames / 2; ++i)
        ASSERT_NEAR(out[2 * i], 0.25f * tone[frames + i], 1e-4) << i;

    mixer.setPaused(true);
    mixer.mix(out.data(), frames / 2, rate);
    for (int i = 0; i < frames; ++i)
        ASSERT_EQ(out[i], 0.0f);
    mixer.setPaused(false);
    mixer.mix(out.data(), 1, rate); // the voice held its place
    // 400 silent and 200 audible frames were consumed and none while paused, so this reads
    // tone[600]. That is a trough of the sine, -0.5, giving -0.125, which a stopped voice could
    // not produce.
    EXPECT_NEAR(out[0], 0.25f * tone[frames + frames / 2], 1e-4);
}

} // namespace
} // namespace kerbside
