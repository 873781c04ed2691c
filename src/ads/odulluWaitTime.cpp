/*
 * Repeats one offer in a coroutine: a wait, a request, a warning on the panel, then the ad itself.
 * onStart creates the ad before it starts the sequence, because the loop uses the ad pointer
 * without testing it. With no ad service, neither the ad nor the sequence is made.
 */
#include "ads/odulluWaitTime.h"

#include "ads/ad_units.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"

#include <cmath>

namespace kerbside {

void odulluWaitTime::describe(TypeBuilder<odulluWaitTime>& t) {
    t.field("sure", &odulluWaitTime::sure);
    t.field("uyarıSüresi", &odulluWaitTime::uyarıSüresi);
    t.field("uyarıPaneli", &odulluWaitTime::uyarıPaneli);
    t.method("CarOpenReward", &odulluWaitTime::CarOpenReward);
}

bool odulluWaitTime::waitable(float seconds) {
    // Comparing a NaN gives false, so the first test stops it as well as 0 and negatives; infinity
    // gets past that and is stopped by isfinite.
    return seconds > 0.0f && std::isfinite(seconds);
}

void odulluWaitTime::onStart() {
    AdService* ads = adServiceFor(*this);
    if (!ads) return;
    odulluReklam = std::make_unique<RewardedAd>(*ads, ads->unitFor(ad_units::timedRewarded));
    odulluReklam->onUserEarnedReward([this](const AdReward&) { CarOpenReward(); });
    // Zero, negative or not-a-number waits would turn the loop without giving the frame
    // back; each such step waits one frame instead.
    for (auto [name, value] : {std::pair{"sure", sure}, std::pair{"uyarıSüresi", uyarıSüresi}})
        if (!waitable(value))
            logging::warning(object().path() + ": odulluWaitTime." + name + " is " +
                             std::to_string(value) +
                             "; it must be a number of seconds above 0, so that step waits "
                             "one frame");
    startSequence(offers());
}

void odulluWaitTime::onDestroy() {
    odulluReklam.reset();
}

Sequence odulluWaitTime::offers() {
    for (;;) {
        if (waitable(sure))
            co_await wait(sure);
        else
            co_await nextFrame();
        odulluReklam->loadAd(AdRequest::Builder().build());
        // Nothing is awaited between the request and this test, so an ad not loaded at this moment
        // costs another full `sure` wait.
        if (!odulluReklam->isLoaded()) {
            logging::info(notLoadedLog);
            continue;
        }
        // The panel is fetched again after each wait, and an offer without one still goes on to
        // the ad.
        if (Object* panel = uyarıPaneli.get()) panel->setActive(true);
        if (waitable(uyarıSüresi))
            co_await wait(uyarıSüresi);
        else
            co_await nextFrame();
        if (Object* panel = uyarıPaneli.get()) panel->setActive(false);
        odulluReklam->show();
    }
}

void odulluWaitTime::CarOpenReward() {
    logging::info(rewardLog);
}

} // namespace kerbside
