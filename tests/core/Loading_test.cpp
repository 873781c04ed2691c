/*
 * Runs the Startup scene through a simulated world and checks which canvas panels are shown, what
 * lands in the store and which scene follows. Time moves only when a test advances frames or
 * seconds, so each test walks the same path: load the scene, let the video run out, then press a
 * button or wait. The stored "npa" key decides the branch after the video: without it the consent
 * panel appears, and with it loading starts directly. Values that should exist at startup must
 * therefore be put in the store before start() is called.
 */
#include "core/Loading.h"
#include "core/flow_assets.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

constexpr double clipSeconds = 4.0; // the shipped intro

struct StartupRun {
    FlowAssets files;
    // Members are initialised in declaration order and this one takes files.root(), so files has
    // to stay declared above it.
    TestWorld t{nullptr, files.root()};

    Scene& start() { return t.load("Startup"); }
    Object& at(const char* path) { return *t.scene().findByPath(path); }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }
    Button& button(const char* path) { return *at(path).get<Button>(); }
    Toggle& toggle() { return *at("Canvas/GDPR/AcceptToggle").get<Toggle>(); }
    // Advances 4.1 s, a little beyond the 4.0 s clip, so the end of the video has been handled
    // when this returns.
    void pastTheVideo() { t.seconds(clipSeconds + 0.1); }
};

TEST(Loading, FirstRunShowsTheVideoThenConsentWithAcceptUnusableUntilToggled) {
    StartupRun run;
    run.start();
    run.t.frames(1);
    EXPECT_TRUE(run.shown("Canvas/SplashScreen"));
    EXPECT_FALSE(run.shown("Canvas/GDPR"));
    // One frame plus 3.8 s is still short of the 4.0 s clip; the next 0.3 s crosses its end.
    run.t.seconds(clipSeconds - 0.2);
    EXPECT_FALSE(run.shown("Canvas/GDPR")) << "consent must wait for the end of the video";
    run.t.seconds(0.3);
    EXPECT_FALSE(run.shown("Canvas/SplashScreen"));
    EXPECT_TRUE(run.shown("Canvas/GDPR"));
    EXPECT_FALSE(run.shown("Canvas/LoadingScreen"));

    Button& accept = run.button("Canvas/GDPR/AcceptButton");
    EXPECT_FALSE(accept.interactable);
    // click() reports false on a button that is not interactable, so its return value tells
    // whether the press got through.
    EXPECT_FALSE(accept.click());
    run.toggle().setIsOn(true);
    EXPECT_TRUE(accept.interactable);
    run.toggle().setIsOn(false);
    EXPECT_FALSE(accept.interactable);
}

TEST(Loading, AcceptingStoresConsentAndLoadsTheNextSceneBehindTheBar) {
    StartupRun run;
    run.start();
    run.pastTheVideo();
    run.toggle().setIsOn(true);
    ASSERT_TRUE(run.button("Canvas/GDPR/AcceptButton").click());
    EXPECT_EQ(run.t.store->getInt("npa", 0), 1);
    EXPECT_FALSE(run.shown("Canvas/GDPR"));
    EXPECT_TRUE(run.shown("Canvas/LoadingScreen"));
    Slider& bar = *run.at("Canvas/LoadingScreen/LoadingBar").get<Slider>();
    run.t.frames(3);
    // Three frames are enough to move the bar off zero but are not expected to finish the load;
    // the two seconds after that are.
    EXPECT_GT(bar.value(), 0.0f);
    run.t.seconds(2);
    EXPECT_EQ(run.t.scene().name(), "MainMenu");
    EXPECT_EQ(run.t.scene().buildIndex(), 1);
}

TEST(Loading, AcceptWithTheToggleOffOnlyLogs) {
    StartupRun run;
    Scene& s = run.start();
    run.pastTheVideo();
    // Calls the handler directly because a click on the disabled button would be refused before
    // reaching it. This exercises the handler's own check of the toggle.
    s.findFirst<Loading>()->OnUserClickAccept();
    EXPECT_TRUE(run.t.log.contains("Lütfen kullanım koşullarını kabul edin."));
    EXPECT_FALSE(run.t.store->hasKey("npa"));
    EXPECT_TRUE(run.shown("Canvas/GDPR"));
    run.t.seconds(2);
    EXPECT_EQ(run.t.scene().name(), "Startup");
}

TEST(Loading, ALaterRunSkipsConsentAndGoesStraightToLoading) {
    StartupRun run;
    run.t.store->setInt("npa", 1);
    run.start();
    run.pastTheVideo();
    EXPECT_FALSE(run.shown("Canvas/GDPR"));
    // The load may already finish within the 0.1 s left after the video, so either the loading
    // screen or the next scene is accepted here.
    EXPECT_TRUE(run.shown("Canvas/LoadingScreen") || run.t.scene().name() == "MainMenu");
    run.t.seconds(2);
    EXPECT_EQ(run.t.scene().name(), "MainMenu");
}

TEST(Loading, CancelQuitsWithoutStoringAnything) {
    StartupRun run;
    run.start();
    run.pastTheVideo();
    ASSERT_TRUE(run.button("Canvas/GDPR/CancelButton").click());
    EXPECT_TRUE(run.t.world.quitRequested());
    EXPECT_FALSE(run.shown("Canvas/GDPR"));
    // Only the language the consent panel was shown in, which its first start settles.
    ASSERT_EQ(run.t.store->entries().size(), 1u);
    EXPECT_EQ(run.t.store->getString("GameLanguage"), "english");
}

TEST(Loading, PolicyAndTermsButtonsOpenTheirLinksOverHttps) {
    StartupRun run;
    run.start();
    run.pastTheVideo();
    auto& device = *run.t.platform.device;
    ASSERT_TRUE(run.button("Canvas/GDPR/PrivacyPolicyButton").click());
    EXPECT_EQ(device.lastOpenedUrl(), "https://kerbside.example.org/privacy-policy");
    ASSERT_TRUE(run.button("Canvas/GDPR/TermsButton").click());
    EXPECT_EQ(device.lastOpenedUrl(), "https://kerbside.example.org/terms-of-use");
}

TEST(Loading, SaveDeleteClearsTheStoreEveryFrameWhileSet) {
    StartupRun run;
    Scene& s = run.start();
    // Written after the scene has loaded and kept for one frame first, which shows that the later
    // loss comes from SaveDelete and not from startup.
    run.t.store->setInt("totalMoneyKey", 500);
    run.t.frames(1);
    EXPECT_TRUE(run.t.store->hasKey("totalMoneyKey"));
    s.findFirst<Loading>()->SaveDelete = true;
    run.t.frames(1);
    EXPECT_FALSE(run.t.store->hasKey("totalMoneyKey"));
}

} // namespace
} // namespace kerbside::test
