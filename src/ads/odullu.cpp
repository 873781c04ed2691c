/*
 * Keeps one rewarded ad for the component's life and turns an earned reward into money. onStart
 * builds the ad with two callbacks, one that pays and one that asks for the next ad, while the two
 * described methods show or load that same ad.
 */
#include "ads/odullu.h"

#include "ads/ad_units.h"
#include "ads/stored_money.h"
#include "core/T_Money.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace kerbside {

void odullu::describe(TypeBuilder<odullu>& t) {
    t.method("Reklamİzlet", &odullu::Reklamİzlet);
    t.method("LoadRewardAd", &odullu::LoadRewardAd);
}

void odullu::onStart() {
    // Looked up before the ad is built, so the reward callback finds the field already filled.
    tMoney = scene().findFirst<T_Money>();
    odulluReklam = startRewardedAd(
        *this, [this] { caropenreward(); }, [this] { AdClosed(); });
}

void odullu::onDestroy() {
    // The callbacks capture this component, so the ad is dropped before the component goes.
    odulluReklam.reset();
}

void odullu::LoadRewardAd() {
    loadRewardedAd(odulluReklam.get());
}

void odullu::Reklamİzlet() {
    showRewardedAd(odulluReklam.get());
}

void odullu::caropenreward() {
    T_Money* wallet = tMoney.get();
    if (!wallet) {
        // A scene without a wallet still pays: into the store, as the fuel ad does.
        addToStoredMoney(store(), rewardMoney);
        logging::warning(object().path() +
                         ": odullu found no T_Money in the scene; the reward went straight "
                         "to the store");
        return;
    }
    wallet->SetMoney(rewardMoney);
    wallet->UpdateDisplay();
}

void odullu::AdClosed() {
    LoadRewardAd();
}

} // namespace kerbside
