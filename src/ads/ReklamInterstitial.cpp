#include "ads/ReklamInterstitial.h"

#include "ads/ad_units.h"
#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/world/world.h"

namespace kerbside {

void ReklamInterstitial::describe(TypeBuilder<ReklamInterstitial>& t) {
    t.field("reklamGosterilebilir", &ReklamInterstitial::reklamGosterilebilir);
    t.method("ReklamAc", &ReklamInterstitial::ReklamAc);
    t.method("YeniReklamAl", &ReklamInterstitial::YeniReklamAl);
}

WallTime ReklamInterstitial::now() const {
    return world().platform().device->wallClock();
}

void ReklamInterstitial::onStart() {
    YeniReklamAl();
}

void ReklamInterstitial::onDestroy() {
    reklamObjesi.reset();
}

void ReklamInterstitial::YeniReklamAl() {
    AdService* ads = adServiceFor(*this);
    if (!ads) return;
    // When this runs from the old one's closed notification, the SDK frees it only after
    // that notification returns.
    reklamObjesi.reset();
    reklamObjesi = std::make_unique<InterstitialAd>(*ads, ads->unitFor(ad_units::interstitial));
    reklamObjesi->onAdClosed([this] { HandleOnAdClosed(); });
    reklamObjesi->loadAd(AdRequest::Builder().build());
}

void ReklamInterstitial::ReklamAc() {
    if (!reklamGosterilebilir) return;
    // Nothing loaded, or the SDK refused: no show, so the permission stays.
    if (!reklamObjesi || !reklamObjesi->isLoaded() || !reklamObjesi->show()) return;
    reklamGosterilebilir = false;
    sonReklamZamani = now();
}

void ReklamInterstitial::HandleOnAdClosed() {
    reklamGosterilebilir = false;
    sonReklamZamani = now();
    YeniReklamAl();
}

void ReklamInterstitial::onFrame() {
    WallTime t = now();
    // An interstitial shown or closed under the previous scene (a result panel's button
    // shows one as it reloads the scene) counts too: the SDK outlives scenes.
    if (reklamObjesi) {
        auto sdk = world().platform().ads->lastFullScreen(reklamObjesi->unit());
        if (sdk && (!sonReklamZamani || *sdk > *sonReklamZamani) && *sdk <= t) {
            sonReklamZamani = sdk;
            reklamGosterilebilir = false;
        }
    }
    if (!sonReklamZamani) { // never shown
        reklamGosterilebilir = true;
        return;
    }
    double elapsed = secondsBetween(*sonReklamZamani, t);
    // A clock set back before the last show restarts the wait from now, rather than
    // holding ads back until the clock catches up.
    if (elapsed < 0.0) {
        sonReklamZamani = t;
        return;
    }
    if (elapsed >= spacingSeconds) reklamGosterilebilir = true;
}

} // namespace kerbside
