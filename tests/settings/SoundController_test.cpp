// The master volume: slider position to decibels, kept in the store, silenced while a drive
// is paused and brought back when it goes on; the interface click.
#include "settings/SoundController.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kerbside::test {
namespace {

// A settings scene reduced to a slider, an audio source and the controller. notified counts the
// slider's change events, so a test can tell a silent update from one that was announced.
struct Sound {
    TestWorld t;
    Slider* slider = nullptr;
    SoundController* sound = nullptr;
    int notified = 0;

    // Anything a test wants in the store must be there before this call, since the controller
    // reads it while starting.
    void start(bool erase = false) {
        Scene& s = t.emptyScene();
        // The slider and the erase flag are assigned after the controller is added, so its start
        // has to wait for endBuild.
        s.beginBuild();
        Object& root = s.createObject("Settings");
        root.add<AudioSource>().playOnAwake = false;
        slider = &s.createObject("Volume", &root).add<Slider>();
        // A position no test expects, set silently. A fresh start must then really move the slider
        // to 1, and that move's event is what stores the volume; a slider already at 1 would send
        // none.
        slider->setValueWithoutNotify(0.3f);
        // Listens before the controller starts, so moves made during the start are counted too. It
        // captures this, so the struct must stay where it is.
        slider->onValueChanged.addListener([this](float) { ++notified; });
        sound = &root.add<SoundController>();
        sound->volumeSlider = slider;
        sound->erase = erase;
        s.endBuild(&root);
        t.frames(1);
    }
    float mixer() { return t.platform.audio->getFloat("volume"); }
};

TEST(SoundController, SliderPositionToDecibels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Between 0 and 1 the scale is linear, position * 80 - 80: 0.25 gives 20 - 80 = -60. Positions
    // outside are held to the ends, and NaN counts as silence.
    const std::pair<float, float> cases[] = {{1.5f, 0.0f},    {1.0f, 0.0f},   {0.5f, -40.0f},
                                             {0.25f, -60.0f}, {0.0f, -80.0f}, {-0.2f, -80.0f},
                                             {nan, -80.0f}};
    for (auto [position, db] : cases)
        EXPECT_FLOAT_EQ(SoundController::ConvertToAudioMixerValue(position), db) << position;
}

TEST(SoundController, FreshStartIsFullVolume) {
    Sound s;
    s.start();
    EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(s.mixer(), 0.0f);
    EXPECT_FLOAT_EQ(s.t.store->getFloat("MasterVolume"), 1.0f); // the slider's move stored it
}

TEST(SoundController, HalfVolumePausesAndResumes) {
    Sound s;
    s.start();
    s.slider->setValue(0.5f);
    EXPECT_FLOAT_EQ(s.t.store->getFloat("MasterVolume"), 0.5f);
    EXPECT_FLOAT_EQ(s.mixer(), -40.0f);

    // Pausing touches the mixer alone. Slider and store keep 0.5, which is what lets the resume
    // get back to -40 dB.
    s.sound->PauseAudio();
    EXPECT_FLOAT_EQ(s.mixer(), -80.0f);
    // By the plain formula -80 dB is a gain of 0.0001, still a signal, so the comparison with zero
    // is exact.
    EXPECT_EQ(AudioMixer::decibelsToGain(s.mixer()), 0.0f); // silence, not a faint -80 dB
    EXPECT_FLOAT_EQ(s.slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(s.t.store->getFloat("MasterVolume"), 0.5f);

    s.sound->ResumeAudio();
    EXPECT_FLOAT_EQ(s.mixer(), -40.0f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0.5f);
}

TEST(SoundController, TheHandlerNeverCallsItselfBack) {
    Sound s;
    s.start();
    // Drops the events of the start, leaving the count to the moves made below.
    s.notified = 0;
    s.slider->setValue(0.25f);
    EXPECT_EQ(s.notified, 1); // setting the slider to the value it holds tells nobody
    // Called directly with the value the slider already holds: the handler may set the slider
    // again, but that must not raise another event.
    s.sound->OnVolumeSliderChanged(0.25f);
    EXPECT_EQ(s.notified, 1);
    EXPECT_FLOAT_EQ(s.mixer(), -60.0f);
}

TEST(SoundController, AStoredVolumeIsAppliedAtStart) {
    Sound s;
    s.t.store->setFloat("MasterVolume", 0.25f);
    s.start();
    EXPECT_FLOAT_EQ(s.mixer(), -60.0f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0.25f);
}

TEST(SoundController, AStoredVolumeThatIsNotANumberIsFullVolume) {
    Sound s;
    s.t.store->setFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN());
    s.start();
    EXPECT_FLOAT_EQ(s.mixer(), 0.0f);
    EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
    EXPECT_TRUE(s.t.log.contains("\"MasterVolume\" is not a number"));
    // The pause takes the mixer to -80 dB first, so the 0 dB at the end has to come from the
    // resume, which meets infinity in the store and also falls back to full volume.
    s.sound->PauseAudio();
    s.t.store->setFloat("MasterVolume", std::numeric_limits<float>::infinity());
    s.sound->ResumeAudio();
    EXPECT_FLOAT_EQ(s.mixer(), 0.0f);
}

TEST(SoundController, EraseWipesTheWholeStoreAtEveryStart) {
    Sound s;
    // Two keys that have nothing to do with sound, to show that the whole store is wiped and not
    // just the volume.
    s.t.store->setString("GameLanguage", "turkish");
    s.t.store->setInt("totalMoneyKey", 9500);
    s.start(true);
    EXPECT_FALSE(s.t.store->hasKey("GameLanguage"));
    EXPECT_FALSE(s.t.store->hasKey("totalMoneyKey"));
}

TEST(SoundController, ClickPlaysOnceOnItsOwnSource) {
    Sound s;
    s.start();
    // start() never assigns this field; the controller has it filled by the end of its start.
    auto* source = s.sound->audioSource.get();
    ASSERT_NE(source, nullptr);
    s.sound->buttonClick(); // no clip: nothing
    EXPECT_EQ(source->oneShotCount(), 0);
    s.sound->buttonclick = s.t.assets.get<AudioClip>("audio/click.wav");
    ASSERT_NE(s.sound->buttonclick, nullptr);
    s.sound->buttonClick();
    s.sound->buttonClick();
    EXPECT_EQ(source->oneShotCount(), 2);
}

// The driving scenes' pause panel silences the drive; continuing brings the stored level back.
TEST(SoundController, PausingADriveSilencesItAndContinuingRestores) {
    for (const char* scene : {"OpenWorldMap", "Offroad"}) {
        SCOPED_TRACE(scene);
        TestWorld t;
        // Half volume makes the restored level, -40 dB, differ from both silence and the
        // full-volume default.
        t.store->setFloat("MasterVolume", 0.5f);
        t.load(scene);
        t.frames(2);
        float volume = t.platform.audio->getFloat("volume");
        EXPECT_FLOAT_EQ(volume, -40.0f);
        Object* pause = t.scene().findByPath("Canvas/PauseButton");
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->get<Button>()->click());
        t.frames(1);
        EXPECT_FLOAT_EQ(t.platform.audio->getFloat("volume"), -80.0f);
        // Time is stopped here, yet the Continue click and the frame after it must still work, or
        // the drive could not be resumed.
        EXPECT_EQ(t.world.time().timeScale, 0.0f);
        ASSERT_TRUE(t.scene()
                        .findByPath("PauseCanvas/PausePanel/Box/ContinueButton")
                        ->get<Button>()
                        ->click());
        t.frames(1);
        EXPECT_FLOAT_EQ(t.platform.audio->getFloat("volume"), -40.0f);
    }
}

} // namespace
} // namespace kerbside::test
