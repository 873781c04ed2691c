// The interstitial: shown when asked and loaded, at most once every two minutes on the wall
// clock counted from the close, with the permission kept while nothing is loaded, a clock set
// back, and a closed notification that replaces the ad it came from.
#include "ads/ReklamInterstitial.h"

#include "ad_fixture.h"

namespace kerbside::test {
namespace {

struct InterstitialTest : ::testing::Test {
    AdWorld a;
    ReklamInterstitial* ad = nullptr;

    void start() {
        Scene& s = a.t.emptyScene();
        ad = &s.createObject("Ads").add<ReklamInterstitial>();
        a.t.frames(1);
    }
};

TEST_F(InterstitialTest, ShowsAtStartThenWaitsTwoMinutesFromTheClose) {
    start();
    a.letLoad();
    ad->ReklamAc();
    ASSERT_TRUE(a.adUp());
    EXPECT_FALSE(ad->reklamGosterilebilir);
    a.watch(5.0);
    a.close(); // its handler replaces the interstitial whose notification is running
    a.letLoad();
    ASSERT_TRUE(ad->reklamObjesi->isLoaded());

    // Within two minutes of the close nothing shows, though the show was longer ago.
    a.moveClock(114.0);
    a.t.frames(1);
    ad->ReklamAc();
    EXPECT_FALSE(a.adUp());

    a.moveClock(5.0); // two minutes after the close
    a.t.frames(1);
    EXPECT_TRUE(ad->reklamGosterilebilir);
    ad->ReklamAc();
    EXPECT_TRUE(a.adUp());
}

TEST(InterstitialPermission, KeptWhileNothingIsLoaded) {
    for (AdMode mode : {AdMode::Fill, AdMode::FailShow}) {
        SCOPED_TRACE(adModeName(mode));
        AdWorld a;
        a.ads->setMode(mode);
        Scene& s = a.t.emptyScene();
        auto* ad = &s.createObject("Ads").add<ReklamInterstitial>();
        a.t.frames(1);
        if (mode == AdMode::FailShow) a.letLoad(); // loaded, but the show fails
        ad->ReklamAc();
        EXPECT_FALSE(a.adUp());
        EXPECT_TRUE(ad->reklamGosterilebilir);
        EXPECT_FALSE(ad->sonReklamZamani);
        a.ads->setMode(AdMode::Fill);
        a.letLoad();
        ad->ReklamAc();
        EXPECT_TRUE(a.adUp());
        a.watch(5.0);
        a.close();
    }
}

TEST_F(InterstitialTest, AClockSetBackRestartsTheWaitFromNow) {
    start();
    a.letLoad();
    ad->ReklamAc();
    a.watch(5.0);
    a.close();
    a.moveClock(-3600.0); // an hour back
    a.t.frames(1);
    EXPECT_FALSE(ad->reklamGosterilebilir);
    a.moveClock(120.0);
    a.t.frames(1);
    EXPECT_TRUE(ad->reklamGosterilebilir) << "blocked until the clock caught up";
}

TEST_F(InterstitialTest, TheSpacingHoldsAcrossASceneReload) {
    start();
    a.letLoad();
    ad->ReklamAc();
    start(); // the result panel's button reloads the scene under the ad
    a.watch(5.0);
    a.close();
    EXPECT_TRUE(a.t.log.contains("dropped")) << "the old scene's close has nowhere to go";
    a.letLoad();
    ad->ReklamAc();
    EXPECT_FALSE(a.adUp());
    a.moveClock(120.0);
    a.t.frames(1);
    ad->ReklamAc();
    EXPECT_TRUE(a.adUp());
}

} // namespace
} // namespace kerbside::test
