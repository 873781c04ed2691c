/*
 * Runs start-up as a chain of callbacks. onStart plays the video, its end leads to CheckForGDPR,
 * and that either starts the load at once or shows the consent panel, where OnUserClickAccept
 * starts it. The stored "npa" value carries the acceptance from one run to the next. Both ways end
 * in startLoading, whose handle onFrame polls to move the bar and to notice a failure.
 */
#include "core/Loading.h"

#include "core/PolicyDataSO.h"
#include "core/TermsDataSO.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/video/video_player.h"

namespace kerbside {

void Loading::describe(TypeBuilder<Loading>& t) {
    t.field("videoPlayer", &Loading::videoPlayer);
    t.field("nextSceneName", &Loading::nextSceneName);
    t.field("SplashScreen", &Loading::SplashScreen);
    t.field("GDPR", &Loading::GDPR);
    t.field("_policydata", &Loading::_policydata);
    t.field("_termsData", &Loading::_termsData);
    t.field("acceptoggle", &Loading::acceptoggle);
    t.field("AcceptButton", &Loading::AcceptButton);
    t.field("loadingScreen", &Loading::loadingScreen);
    t.field("loadingBar", &Loading::loadingBar);
    t.field("SaveDelete", &Loading::SaveDelete);
    t.method("CheckForGDPR", &Loading::CheckForGDPR);
    t.method("HandleToggleValueChanged", &Loading::HandleToggleValueChanged);
    t.method("OnUserClickAccept", &Loading::OnUserClickAccept);
    t.method("OnUserClickCancel", &Loading::OnUserClickCancel);
    t.method("OnUserClickPrivacyPolicy", &Loading::OnUserClickPrivacyPolicy);
    t.method("OnUserClickTerms", &Loading::OnUserClickTerms);
}

namespace {
void show(Object* o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void Loading::onStart() {
    show(loadingScreen, false);
    show(GDPR, false);
    show(SplashScreen, true);
    if (acceptoggle) {
        toggleListener_ = acceptoggle->onValueChanged.addListener(
            [this](bool on) { HandleToggleValueChanged(on); });
        // The button follows the toggle from the start, whatever the scene file says.
        HandleToggleValueChanged(acceptoggle->isOn());
    }
    // Without a video no end event would ever arrive, so the consent check is made directly.
    if (!videoPlayer) {
        logging::error(object().path() + ": Loading has no videoPlayer; going on to consent");
        show(SplashScreen, false);
        CheckForGDPR();
        return;
    }
    VideoPlayer* video = videoPlayer;
    // The listener is added before play, so the end of the video cannot come before anyone
    // listens.
    videoListener_ = video->loopPointReached.addListener([this, video] { OnVideoEnd(*video); });
    video->play();
}

// Both listeners capture this, so they must be removed before the component goes away. An id of 0,
// the starting value, means that no listener was added.
void Loading::onDestroy() {
    if (videoPlayer && videoListener_) videoPlayer->loopPointReached.removeListener(videoListener_);
    if (acceptoggle && toggleListener_) acceptoggle->onValueChanged.removeListener(toggleListener_);
}

void Loading::onFrame() {
    if (async && !async->isDone && loadingBar) loadingBar->setValue(async->progress);
    // The next scene did not load: no loading bar that never ends (the platform tells why).
    if (async && async->failed) {
        show(loadingScreen, false);
        // Dropping the handle keeps this branch from running again on the next frame and lets
        // startLoading begin a new load.
        async.reset();
    }
    // Checked every frame, not once: while the flag is set the store keeps being emptied, the
    // stored acceptance included.
    if (SaveDelete) store().deleteAll();
}

void Loading::OnVideoEnd(VideoPlayer&) {
    show(SplashScreen, false);
    CheckForGDPR();
}

void Loading::CheckForGDPR() {
    // Any value but 0 counts as accepted; a missing one reads as 0 and brings up the panel.
    if (store().getInt("npa", 0) != 0) {
        show(GDPR, false);
        show(loadingScreen, true);
        startLoading();
    } else {
        show(GDPR, true);
    }
}

void Loading::HandleToggleValueChanged(bool value) {
    if (AcceptButton) AcceptButton->interactable = value;
}

void Loading::OnUserClickAccept() {
    // The toggle is checked again because this method is also registered by name and so does not
    // depend on the button's state. A missing toggle counts as not accepted.
    if (!acceptoggle || !acceptoggle->isOn()) {
        logging::error("Lütfen kullanım koşullarını kabul edin.");
        return;
    }
    // Written before the load starts, so the next run goes from the video straight to loading.
    store().setInt("npa", 1);
    show(GDPR, false);
    show(loadingScreen, true);
    startLoading();
}

// Nothing is stored here, so a player who cancels is asked again on the next run.
void Loading::OnUserClickCancel() {
    show(GDPR, false);
    world().quit();
}

void Loading::OnUserClickPrivacyPolicy() {
    if (!_policydata) {
        logging::error(object().path() + ": Loading has no _policydata");
        return;
    }
    _policydata->OpenPolicyURL(*world().platform().device);
}

void Loading::OnUserClickTerms() {
    if (!_termsData) {
        logging::error(object().path() + ": Loading has no _termsData");
        return;
    }
    _termsData->OpenTermsURL(*world().platform().device);
}

// The handle is null before the first load and after a failed one, and both cases pass the guard
// below.
void Loading::startLoading() {
    // A second tap while the load runs must not start another one.
    if (async && !async->isDone) return;
    async = world().loadSceneAsync(nextSceneName);
    if (!async)
        logging::error(object().path() + ": cannot load build index " +
                       std::to_string(nextSceneName));
}

} // namespace kerbside
