/*
 * Checks video playback by loading clips as assets and stepping a test world's time. A VideoRun
 * joins a player to an image and counts its end notifications, which should come once when a clip
 * runs out or is skipped and not at all after a stop. Without a window playback only keeps time,
 * while with one the frames are decoded into the texture that the image shows. The last test
 * leaves the player out and drives a decoder directly over a clip it makes itself.
 */
#include "platform/ui/image.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kerbside::test {
namespace {

// The end listener captures this object's address, so a run must stay where it was built and not
// be copied or moved.
struct VideoRun {
    TestWorld t;
    VideoPlayer* player = nullptr;
    Image* image = nullptr;
    int ends = 0;

    // A null clip path leaves the player without a clip, which the missing clip test uses on
    // purpose.
    explicit VideoRun(bool window, const char* clip = "video/intro.mp4") {
        t.platform.hasWindow = window;
        Object& screen = t.emptyScene().createObject("Screen");
        image = &screen.add<Image>();
        player = &screen.add<VideoPlayer>();
        if (clip) {
            std::string error;
            player->clip = t.assets.get<VideoClip>(clip, &error);
            EXPECT_NE(player->clip, nullptr) << error;
        }
        player->targetImage = image;
        player->loopPointReached.addListener([this] { ++ends; });
    }
};

TEST(VideoClip, ReadsTheShippedIntroAndRejectsWhatIsNotAVideo) {
    TestWorld t;
    std::string error;
    VideoClip* clip = t.assets.get<VideoClip>("video/intro.mp4", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->duration, 4.0, 0.05);
    EXPECT_GT(clip->width, 0);
    EXPECT_GT(clip->height, 0);

    EXPECT_EQ(t.assets.get<VideoClip>("scenes/build_list.json", &error), nullptr);
    // The file exists but holds no video, and the error must name it so that a bad asset can be
    // traced.
    EXPECT_NE(error.find("scenes/build_list.json"), std::string::npos) << error;
    EXPECT_EQ(t.assets.get<VideoClip>("video/missing.mp4", &error), nullptr);
    // A path that climbs out of the asset root gives null as well, like a missing file.
    EXPECT_EQ(t.assets.get<VideoClip>("../outside.mp4", &error), nullptr);
}

TEST(VideoPlayer, HeadlessPlaybackEndsOnceAtTheClipsDurationInRealTime) {
    VideoRun run(false);
    run.t.time().timeScale = 0.0f; // the intro is not frozen by a paused game
    run.player->play();
    EXPECT_TRUE(run.player->isPlaying());
    // 3.9 s and then 0.2 s more fall on either side of the 4 s duration, which pins the end down
    // without relying on the exact frame.
    run.t.seconds(3.9);
    EXPECT_EQ(run.ends, 0);
    EXPECT_NEAR(run.player->time(), 3.9, 0.02);
    run.t.seconds(0.2);
    EXPECT_EQ(run.ends, 1);
    EXPECT_FALSE(run.player->isPlaying());
    // Time running on past the end must not raise it again.
    run.t.seconds(2);
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(run.player->texture().rgba.empty()) << "nothing is decoded without a window";
}

// Once the terms were accepted on an earlier run, a tap, Esc or Enter ends the intro at once,
// raising the end once as the clip's end would; before that it always plays out.
TEST(VideoPlayer, ATapOrEscOrEnterSkipsTheClipOnlyOnceItsKeyIsSet) {
    struct Case {
        bool accepted;
        const char* key; // null: a tap
        bool skips;
    };
    // With the key unset nothing skips. With it set, a tap, Escape and Return do, while an
    // ordinary key still does not.
    const Case cases[] = {{false, nullptr, false}, {false, "escape", false}, {true, nullptr, true},
                          {true, "escape", true},  {true, "return", true},   {true, "w", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accepted ? "accepted, " : "first run, ") +
                     (c.key ? c.key : "tap"));
        VideoRun run(false);
        run.player->skipWhenSet = "npa";
        if (c.accepted) run.t.store->setInt("npa", 1);
        run.player->play();
        // The press then comes while the clip is already running rather than on its first frame.
        run.t.frames(10);
        Input& in = run.t.platform.input;
        // The second press shows that a skipped clip does not raise its end twice, and that
        // repeating a press does not force a skip that is not allowed.
        for (int press = 0; press < 2; ++press) {
            if (c.key) {
                in.setKey(c.key, true);
                run.t.frames(1);
                in.setKey(c.key, false);
            } else {
                in.setTouches(
                    {Touch{0, glm::vec2(10.0f), glm::vec2(0.0f), 0.0f, TouchPhase::Began}});
                run.t.frames(1);
                in.setTouches({});
            }
            // A frame with everything released, so the next round counts as a new press rather
            // than a held one.
            run.t.frames(1);
        }
        EXPECT_EQ(run.ends, c.skips ? 1 : 0);
        EXPECT_EQ(run.player->isPlaying(), !c.skips);
    }
}

TEST(VideoPlayer, WithAWindowFramesAreDecodedToTheTextureAsTimeAdvances) {
    VideoRun run(true);
    run.player->play();
    const Texture& tex = run.player->texture();
    // Checked before any frame has run: play() itself must attach the texture and fill in the
    // first picture.
    ASSERT_EQ(run.image->texture, &tex);
    EXPECT_EQ(tex.width, run.player->clip->width);
    EXPECT_EQ(tex.height, run.player->clip->height);
    // Four bytes per pixel. The cast comes first, so the whole product is computed in size_t.
    ASSERT_EQ(tex.rgba.size(), static_cast<std::size_t>(tex.width) * tex.height * 4);
    const unsigned first = tex.version;
    // A copy, since tex refers to the live texture that playback overwrites.
    const auto firstPixels = tex.rgba;
    run.t.seconds(2);
    // The version rises as pictures arrive; more than 30 in two seconds means over 15 a second.
    EXPECT_GT(tex.version, first + 30);
    EXPECT_NE(tex.rgba, firstPixels);
    run.t.seconds(2.1);
    EXPECT_EQ(run.ends, 1);
}

TEST(VideoPlayer, ADestroyedPlayerTakesItsPicturesOffItsImage) {
    VideoRun run(true);
    run.player->play();
    ASSERT_EQ(run.image->texture, &run.player->texture());
    // Only the player component goes, and the image stays to be checked. run.player must not be
    // used after this.
    run.t.scene().destroy(*run.player);
    run.t.frames(2);
    EXPECT_EQ(run.image->texture, nullptr); // not the freed player's texture
}

TEST(VideoPlayer, StopRewindsWithoutNotifyingAndAMissingClipEndsAtOnce) {
    VideoRun run(false);
    run.player->play();
    run.t.seconds(1);
    run.player->stop();
    EXPECT_FALSE(run.player->isPlaying());
    EXPECT_EQ(run.player->time(), 0.0);
    // Longer than the whole clip, so an end still pending after stop() would show up.
    run.t.seconds(5);
    EXPECT_EQ(run.ends, 0);

    VideoRun none(false, nullptr);
    none.player->play();
    none.t.frames(1);
    // The end is raised even without a clip, so a listener waiting for it is not left hanging.
    EXPECT_EQ(none.ends, 1);
    EXPECT_TRUE(none.t.log.contains("has no clip"));
}

TEST(VideoPlayer, DecodesAClipMadeWithTheFfmpegTool) {
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg tool";
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("kerbside-video-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cmd = "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 1.5 "
                            "-pix_fmt yuv420p '" +
                            (dir / "clip.mp4").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Assets assets(dir);
    std::string error;
    VideoClip* clip = assets.get<VideoClip>("clip.mp4", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->duration, 1.5, 0.05);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip->file, error)) << error;
    std::vector<std::uint8_t> rgba;
    int frames = 0;
    // Pictures are 0.1 s apart and the steps 0.05 s, so many steps find nothing new and must not
    // be counted. Ten a second for 1.5 s gives the 15 expected below, and running on to 2 s takes
    // the decoder past the end.
    for (double t = 0; t < 2.0; t += 0.05)
        frames += decoder.advanceTo(t, rgba) ? 1 : 0;
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(rgba.size(), 64u * 48u * 4u);
    EXPECT_TRUE(decoder.ended());
    fs::remove_all(dir);
}

} // namespace
} // namespace kerbside::test
