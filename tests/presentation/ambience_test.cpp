// Music, ambience and the small presentation pieces: the playlist, random ambient sounds,
// the speaker cones, the probe refresh, the water foam, the car shadow and the name tag.
#include "presentation/FakeCarShadow.h"
#include "presentation/FoamController.h"
#include "presentation/GarajMuzik.h"
#include "presentation/MouseLock.h"
#include "presentation/MusicBassMotion.h"
#include "presentation/Randomaudio.h"
#include "presentation/ReflectionProbeUpdater.h"
#include "presentation/nickName_Look.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/reflection_probe.h"
#include "platform/scene/transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kerbside {
namespace {

// Builds a sine wave in memory, so the tests need no sound files; 0.5 s makes 4000 samples. The
// caller owns the clip while sources and lists hold plain pointers to it.
std::unique_ptr<AudioClip> tone(const char* name, float seconds, float hz = 60.0f) {
    const int rate = 8000;
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return AudioClip::fromSamples(name, std::move(s), rate);
}

TEST(GarajMuzik, PlaysThreeSongsRoundAndRoundAndNothingWithoutSongs) {
    test::TestWorld w;
    auto a = tone("a", 0.5f), b = tone("b", 0.5f), c = tone("c", 0.5f);
    Scene& s = w.emptyScene();
    Object& o = s.createObject("Music");
    o.setActive(false);
    // Automatic playback is off, so whatever is heard was started by the component under test.
    o.add<AudioSource>().playOnAwake = false;
    auto& music = o.add<GarajMuzik>();
    music.sarkilar = {a.get(), b.get(), c.get()};
    music.suankiSarkiIndex = 7; // set by a scene, outside the list: brought into it (7 -> 1)
    o.setActive(true);
    s.runPendingStarts();
    std::vector<std::string> heard;
    AudioClip* last = nullptr;
    for (int f = 0; f < 170; ++f) { // just under six songs
        w.frames(1);
        AudioClip* now = o.get<AudioSource>()->clip;
        // Only changes of clip are recorded, so a song counts once however many frames it lasts.
        // The first clip counts because last starts out null.
        if (now != last) heard.push_back(now->name);
        last = now;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "c", "a", "b", "c", "a"}));

    Object& empty = s.createObject("Silent");
    empty.setActive(false);
    empty.add<AudioSource>().playOnAwake = false;
    // An empty playlist must neither start the source nor log an error over ten frames.
    empty.add<GarajMuzik>();
    empty.setActive(true);
    w.frames(10);
    EXPECT_FALSE(empty.get<AudioSource>()->isPlaying());
    EXPECT_TRUE(w.log.errors.empty());
}

TEST(GarajMuzik, APausedListenerEndsNoSong) {
    test::TestWorld w;
    auto a = tone("a", 0.2f), b = tone("b", 0.2f);
    Scene& s = w.emptyScene();
    Object& o = s.createObject("Music");
    o.setActive(false);
    o.add<AudioSource>().playOnAwake = false;
    o.add<GarajMuzik>().sarkilar = {a.get(), b.get()};
    o.setActive(true);
    s.runPendingStarts();
    w.platform.audio->setPaused(true);
    // Ten times the length of a song. A player that took a silent source for a finished song would
    // have moved on long before.
    w.seconds(2.0);
    EXPECT_EQ(o.get<AudioSource>()->clip, a.get());
    w.platform.audio->setPaused(false);
    // Enough to finish the first song, at most 0.2 s, but not the second as well, which would take
    // 0.4 s.
    w.seconds(0.3);
    EXPECT_EQ(o.get<AudioSource>()->clip, b.get());
}

TEST(Randomaudio, PlaysAClipOfTheListBetweenTheIntervalsAndKeepsSchedulingWithoutClips) {
    // The second pass swaps the two intervals, and the delays must still fall between 1 and 3 s.
    for (bool reversed : {false, true}) {
        test::TestWorld w;
        auto wind = tone("wind", 0.5f), birds = tone("birds", 0.5f);
        Scene& s = w.emptyScene();
        Object& o = s.createObject("Ambience");
        o.setActive(false);
        o.add<AudioSource>().playOnAwake = false;
        auto& amb = o.add<Randomaudio>();
        amb.audioClips = {wind.get(), birds.get()};
        amb.minPlayInterval = reversed ? 3.0f : 1.0f;
        amb.maxPlayInterval = reversed ? 1.0f : 3.0f;
        o.setActive(true);
        s.runPendingStarts();
        // nextPlayTime is a point in world time, so the current time is subtracted to get the
        // first delay.
        const float first = amb.nextPlayTime - static_cast<float>(w.time().time);
        EXPECT_GE(first, 1.0f);
        EXPECT_LE(first, 3.0f);
        w.seconds(30.0);
        EXPECT_GE(o.get<AudioSource>()->playCount(), 9); // about one every 2 s
        // Over 30 s, gaps of at most 3 s give about 10 plays and gaps of at least 1 s about 30.
        // Both bounds leave one play of slack for the ends of the run.
        EXPECT_LE(o.get<AudioSource>()->playCount(), 31);
    }
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& o = s.createObject("Quiet");
    o.setActive(false);
    o.add<AudioSource>().playOnAwake = false;
    auto& amb = o.add<Randomaudio>();
    o.setActive(true);
    s.runPendingStarts();
    const float before = amb.nextPlayTime;
    w.seconds(25.0);
    // The schedule keeps moving without clips, so sounds added later would still be picked up.
    EXPECT_GT(amb.nextPlayTime, before);
    EXPECT_EQ(o.get<AudioSource>()->playCount(), 0);
}

TEST(MusicBassMotion, ThumpsWithTheBassAndKeepsItsSizeWithoutAMusicPlayer) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& cone = s.createObject("Cone");
    cone.transform().setLocalScale(glm::vec3(1.5f));
    auto& bass = cone.add<MusicBassMotion>();
    bass.bassThreshold = 0.05f; // a windowed full-scale tone gives about 0.18 in its bin
    s.runPendingStarts();
    // step takes the elapsed seconds directly, which makes the size changes below exact.
    bass.step(1.0f);
    EXPECT_EQ(cone.transform().localScale(), glm::vec3(1.5f)); // no "MusicPlayer"
    EXPECT_FALSE(bass.isBassHit);

    auto low = tone("bass", 5.0f, 30.0f); // all its energy in the lowest bins
    Object& player = s.createObject("Player");
    player.setTag("MusicPlayer");
    auto& src = player.add<AudioSource>();
    src.playOnAwake = false;
    src.clip = low.get();
    src.loop = true;
    // Not playing: it grows from its own size toward maxScale.
    bass.step(1.0f);
    // The size changes by 0.1 in one second, here from 1.5 up to 1.6.
    EXPECT_NEAR(cone.transform().localScale().x, 1.6f, 1e-5);
    src.play();
    bass.step(1.0f);
    EXPECT_TRUE(bass.isBassHit);
    EXPECT_NEAR(cone.transform().localScale().x, 1.5f, 1e-5); // at most its own size
    // Two seconds at the same rate take off 0.2, from 1.5 down to 1.3.
    bass.step(2.0f);
    EXPECT_NEAR(cone.transform().localScale().x, 1.3f, 1e-5); // shrinking toward minScale 1

    // A MusicPlayer without a source: skipped, said once.
    src.object().setTag("Untagged");
    // With the first player untagged above, the search by tag can only find this object, which has
    // no source.
    Object& mute = s.createObject("Mute");
    mute.setTag("MusicPlayer");
    // Stepped twice because the message must not be repeated on the second attempt.
    bass.step(1.0f);
    bass.step(1.0f);
    int lines = 0;
    for (const auto& l : w.log.lines)
        lines += l.find("no audio source on \"Mute\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(ReflectionProbeUpdater, RefreshesEveryNthFrameAndEveryFrameAtOneOrLess) {
    struct Case {
        int framesPerUpdate;
        int frames;
        unsigned renders;
    };
    // 120 frames at one refresh in 60 give 2, and 59 frames fall one short of the first. Values of
    // 1, 0 and -5 all refresh on each of the 10 frames.
    for (Case c :
         {Case{60, 120, 2}, Case{60, 59, 0}, Case{1, 10, 10}, Case{0, 10, 10}, Case{-5, 10, 10}}) {
        test::TestWorld w;
        Scene& s = w.emptyScene();
        Object& o = s.createObject("Probe");
        auto& probe = o.add<ReflectionProbe>();
        // The probe's own first render would otherwise add to the count.
        probe.renderOnStart = false;
        auto& updater = o.add<ReflectionProbeUpdater>();
        updater.m_reflectionProbe = &probe;
        updater.framesPerUpdate = c.framesPerUpdate;
        w.frames(c.frames);
        EXPECT_EQ(probe.renderRequests(), c.renders) << c.framesPerUpdate;
        // The counter stays within the interval instead of growing; for 0 and -5 that means it
        // does not rise above 0.
        EXPECT_LE(updater.frameCount, std::max(c.framesPerUpdate, 0));
    }
    test::TestWorld w;
    auto& probe = w.emptyScene().createObject("Probe").add<ReflectionProbe>();
    probe.renderOnStart = false;
    probe.refreshMode = ProbeRefreshMode::EveryFrame;
    auto& updater = probe.object().add<ReflectionProbeUpdater>();
    updater.m_reflectionProbe = &probe;
    // Called directly, so it is the refresh mode that prevents the request and not the frame
    // counter.
    updater.UpdateReflectionProbe();
    EXPECT_EQ(probe.renderRequests(), 0u); // not driven by scripts: left alone
}

TEST(FoamController, SwingsTheFoamAndHoldsItWhenThePeriodIsNotPositive) {
    test::TestWorld w;
    Material water;
    auto& foam = w.emptyScene().createObject("Sea").add<FoamController>();
    foam.material = &water;
    foam.step(1.0f); // a quarter of 4 s: the top of the swing
    EXPECT_NEAR(water.getFloat("_FoamDir"), 1.0f, 1e-5);
    // The timer now stands at 3 of 4 s, three quarters round the sine, where it is -1.
    foam.step(2.0f);
    EXPECT_NEAR(water.getFloat("_FoamDir"), -1.0f, 1e-5);
    foam.step(4000.0f);
    // The timer wraps, so a long session does not make it grow until small time steps lose
    // precision.
    EXPECT_LT(foam.timer, foam.oscillationPeriod);
    // A period of zero cannot be divided by, so the last foam direction is kept and the problem is
    // logged.
    foam.oscillationPeriod = 0.0f;
    const float held = water.getFloat("_FoamDir");
    foam.step(1.0f);
    EXPECT_FLOAT_EQ(water.getFloat("_FoamDir"), held);
    EXPECT_TRUE(w.log.contains("positive oscillationPeriod"));
}

TEST(FakeCarShadow, LiesOnTheRoadBelowTheCarIgnoringOtherLayersAndTurnsWithIt) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& road = s.createObject("Road");
    // The box is 1 high and centred at -0.5, which puts the road surface at y = 0. The shadow is
    // then expected at the offset alone, 0.05.
    road.transform().setPosition(glm::vec3(0, -0.5f, 0));
    auto& ground = road.add<BoxCollider>();
    ground.size = glm::vec3(100, 1, 100);
    ground.layer = 8;
    Object& car = s.createObject("Car");
    car.transform().setPose(glm::vec3(2, 1.2f, 3), eulerDegrees(glm::vec3(0, -30, 0)));
    car.add<BoxCollider>().size = glm::vec3(2, 1, 4); // the car's own body, layer 0
    Object& shadow = s.createObject("Shadow");
    auto& fake = s.createObject("ShadowCaster").add<FakeCarShadow>();
    fake.car = &car;
    fake.shadow = &shadow;
    // A bit mask of layers, with bit 8 for the road. The car's own collider on layer 0 lies
    // between the car and the road but is left out by it.
    fake.roadLayer = 1u << 8;
    fake.offset = 0.05f;
    w.frames(2);
    const glm::vec3 p = shadow.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4);
    EXPECT_NEAR(p.y, 0.05f, 1e-3);
    EXPECT_NEAR(p.z, 3.0f, 1e-4);
    // Flat (its forward points down) and turned with the car's heading.
    EXPECT_NEAR(shadow.transform().forward().y, -1.0f, 1e-4);
    // Matching right axes show that the shadow took over the car's heading of -30 degrees while
    // lying flat.
    EXPECT_NEAR(glm::dot(shadow.transform().right(), car.transform().right()), 1.0f, 1e-4);
}

TEST(nickName_Look, FacesTheMainCameraAfterTheFrame) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& cam = s.createObject("Camera");
    cam.add<Camera>();
    cam.transform().setPosition(glm::vec3(10, 5, 0));
    Object& tag = s.createObject("Tag");
    tag.add<nickName_Look>();
    w.frames(1);
    // The tag stands at the origin, so the direction to the camera is simply the camera's
    // normalised position.
    glm::vec3 to = glm::normalize(glm::vec3(10, 5, 0));
    EXPECT_NEAR(glm::dot(tag.transform().forward(), to), 1.0f, 1e-4);
}

TEST(MouseLock, HidesTheCursorWhileItRunsAndGivesItBack) {
    test::TestWorld w;
    auto& lock = w.emptyScene().createObject("Lock").add<MouseLock>();
    w.frames(1);
    EXPECT_FALSE(w.platform.device->cursorVisible());
    lock.setEnabled(false);
    // Checked without another frame: disabling the component must show the cursor at once.
    EXPECT_TRUE(w.platform.device->cursorVisible());
}

} // namespace
} // namespace kerbside
