// The offline SDK: when a request fills, what a show consumes, one full-screen ad at a time,
// the game standing still beneath it, notifications on the main thread before a scene
// change, and the errors a designer can cause in its settings.
#include "platform/ads/offline_ads.h"

#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/data/assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace kerbside::test {
namespace {

// Drives the offline ads SDK through a headless test world, in which ads load, show and close as
// simulated time is stepped. The fixture installs an SDK as the platform's ads service and keeps a
// plain pointer to it, so the tests can read its overlay and press its close button. A test takes
// an ad through request, fill, show and close, running frames between the steps because fills and
// notifications arrive on a later frame. The last test builds separate SDKs over a temporary asset
// folder to see which error its settings produce.
struct SdkTest : ::testing::Test {
    TestWorld t;
    OfflineAds* ads = nullptr;

    SdkTest() { install(std::make_unique<OfflineAds>(t.assets)); }
    void install(std::unique_ptr<OfflineAds> sdk) {
        // The pointer is taken before the move, which leaves sdk null. It stays good until the
        // next install, whose assignment destroys the SDK held so far.
        ads = sdk.get();
        t.platform.ads = std::move(sdk);
    }
    std::string unit(const char* role) { return ads->unitFor(role); }
};

TEST_F(SdkTest, FillsAfterTheLoadTimeAndNeverInTheSameFrame) {
    t.emptyScene();
    {
        // The inner scope ends this ad before install() replaces the SDK it was built on.
        InterstitialAd ad(*ads, unit("interstitial"));
        ad.loadAd(AdRequest::Builder().build());
        t.seconds(0.9);
        EXPECT_FALSE(ad.isLoaded());
        t.seconds(0.2);
        EXPECT_TRUE(ad.isLoaded());
        ad.loadAd(AdRequest::Builder().build()); // keeps the loaded one
        EXPECT_TRUE(ad.isLoaded());
    }

    // The settings are copied out while the first SDK still exists, then one value is changed.
    AdSettings instant = ads->settings();
    instant.loadSeconds = 0.0;
    install(std::make_unique<OfflineAds>(t.assets, instant));
    InterstitialAd quick(*ads, unit("interstitial"));
    quick.loadAd(AdRequest::Builder().build());
    // A load time of zero still waits for the next frame, so a caller never sees an ad loaded
    // within its own request.
    EXPECT_FALSE(quick.isLoaded());
    t.frames(1);
    EXPECT_TRUE(quick.isLoaded());
}

TEST_F(SdkTest, OneFullScreenAdAtATimeAndShowingConsumesIt) {
    t.emptyScene();
    InterstitialAd first(*ads, unit("interstitial"));
    RewardedAd second(*ads, unit("rewarded"));
    first.loadAd({});
    second.loadAd({});
    t.seconds(1.1);
    ASSERT_TRUE(first.show());
    EXPECT_FALSE(first.isLoaded());
    // The refused show must not use up the second ad, which is why it is still loaded afterwards.
    EXPECT_FALSE(second.show());
    EXPECT_TRUE(t.log.contains("another full-screen ad is up"));
    EXPECT_TRUE(second.isLoaded());
}

TEST_F(SdkTest, TheGameStandsStillBeneathAFullScreenAd) {
    t.emptyScene();
    RewardedAd ad(*ads, unit("rewarded"));
    ad.loadAd({});
    t.seconds(1.1);
    double gameTime = t.time().time;
    WallTime wall = t.platform.device->wallClock();
    ad.show();
    t.seconds(4.0);
    // Compared exactly: game time must not creep at all under the ad, while the wall clock runs on
    // by the full 4 seconds.
    EXPECT_EQ(t.time().time, gameTime);
    EXPECT_NEAR(secondsBetween(wall, t.platform.device->wallClock()), 4.0, 0.02);
    EXPECT_TRUE(t.platform.audio->paused());
    // The rewarded ad counts down from 15 seconds, so 4 seconds in it reads 11.
    EXPECT_EQ(ads->screen().overlay.countdown, "11");
    std::string why;
    ASSERT_TRUE(ads->tapClose(why)) << why; // a rewarded ad may be closed at once: a skip
    // Audio and game time are checked after one more frame, since the close takes effect there.
    t.frames(1);
    EXPECT_FALSE(t.platform.audio->paused());
    EXPECT_GT(t.time().time, gameTime);
}

TEST_F(SdkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    t.emptyScene();
    InterstitialAd ad(*ads, unit("interstitial"));
    ad.loadAd({});
    t.seconds(1.1);
    ad.show();
    std::string why;
    // A refused close leaves the ad up, so the same ad can be closed once its 5 seconds have run.
    EXPECT_FALSE(ads->tapClose(why));
    EXPECT_FALSE(ads->screen().overlay.closeUsable);
    t.seconds(5.0);
    EXPECT_TRUE(ads->screen().overlay.closeUsable);
    EXPECT_TRUE(ads->tapClose(why)) << why;
}

TEST_F(SdkTest, HandlersRunOnTheMainThreadRewardBeforeClose) {
    t.emptyScene();
    RewardedAd ad(*ads, unit("rewarded"));
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    ad.onUserEarnedReward([&](const AdReward&) {
        calls.push_back("reward");
        threads.push_back(std::this_thread::get_id());
    });
    ad.onAdClosed([&] {
        calls.push_back("closed");
        threads.push_back(std::this_thread::get_id());
    });
    ad.loadAd({});
    t.seconds(1.1);
    ad.show();
    // The whole countdown runs out, which earns the reward. Closing earlier would be a skip.
    t.seconds(15.0);
    std::string why;
    ads->tapClose(why);
    EXPECT_TRUE(calls.empty()) << "handed over at the next game frame, not at once";
    t.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Pictures are decoded on another thread, so the handlers being on this one is not a matter of
    // course.
    EXPECT_NE(ads->creatives().decodeThread(), std::this_thread::get_id());
}

TEST_F(SdkTest, NotificationsReachTheOldSceneBeforeASceneChange) {
    t.load("MainMenu");
    bool closed = false;
    auto ad = std::make_unique<InterstitialAd>(*ads, unit("interstitial"));
    ad->onAdClosed([&] { closed = true; });
    ad->loadAd({});
    t.seconds(1.1);
    ad->show();
    t.seconds(5.0);
    std::string why;
    ads->tapClose(why);
    // No frame runs between the close and the scene change, so the handler can have been called
    // only by the scene change itself.
    t.world.loadSceneNow("OpenWorldMap");
    EXPECT_TRUE(closed);

    // An ad destroyed before its notification: dropped with a line, nothing called.
    ad->loadAd({});
    t.seconds(1.1);
    ad->show();
    t.seconds(5.0);
    ads->tapClose(why);
    // The first half left this true, and the handler captures it by reference. It must be false
    // again before the dropped notification is tested.
    closed = false;
    ad.reset();
    t.frames(1);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(t.log.contains("dropped"));
}

TEST_F(SdkTest, DesignerErrorsAreNamed) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(::testing::TempDir()) / "ad_assets";
    // Clears what an earlier run left behind; copy_file throws when its target already exists.
    fs::remove_all(root);
    fs::create_directories(root / "ads");
    // The banner is real, so in the creative case the full-screen picture is the one missing file.
    fs::copy_file(t.assets.root() / "ads/velvet_pistons_banner.png",
                  root / "ads/velvet_pistons_banner.png");
    auto write = [&](const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // an SDK reads it. Opening it also truncates the previous case's text.
        std::ofstream(root / "ads/ad_settings.json") << text;
    };
    Assets assets(root);
    struct Case {
        const char* settings;
        const char* logged;
    } cases[] = {
        {R"({"loadSeconds": "soon"})", "ads/ad_settings.json: /loadSeconds"},
        {R"({"interstitialSeconds": 11})", "ads/ad_settings.json: /interstitialSeconds"},
        {R"({"creatives": [{"sponsor": "Gone", "banner": "ads/velvet_pistons_banner.png",
             "fullScreen": "ads/gone.png"}]})",
         "ads/gone.png"},
        {"{", "ads/ad_settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        write(c.settings);
        // A new Assets for each case, so nothing loaded for an earlier one can carry over.
        Assets fresh(root);
        OfflineAds sdk(fresh);
        bool named = false;
        for (auto& e : t.log.errors)
            named |= e.find(c.logged) != std::string::npos;
        EXPECT_TRUE(named);
        // Without this the last case would pass on an old error, because its expected text, the
        // settings path, also occurs in the first two cases' messages.
        t.log.errors.clear();
    }

    // An unknown unit: its request fails to load, logged.
    t.emptyScene();
    // Constructing an ad with a bad unit id is allowed; the failure belongs to the request and
    // shows up in the log.
    InterstitialAd ad(*ads, "no-such-unit");
    ad.loadAd({});
    t.seconds(1.1);
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_TRUE(t.log.contains("unknown unit"));
}

} // namespace
} // namespace kerbside::test
