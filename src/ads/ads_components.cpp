/*
 * Ties each advertising component class to the name the registry knows it by, in a single call.
 */
#include "ads/ads_components.h"

#include "ads/ReklamInterstitial.h"
#include "ads/banner.h"
#include "ads/fuelReward.h"
#include "ads/odullu.h"
#include "ads/odulluWaitTime.h"
#include "platform/data/registry.h"

namespace kerbside {

void registerAdsComponents(ComponentRegistry& r) {
    // Each string repeats its class name exactly, upper and lower case included.
    r.addComponent<banner>("banner");
    r.addComponent<ReklamInterstitial>("ReklamInterstitial");
    r.addComponent<odullu>("odullu");
    r.addComponent<fuelReward>("fuelReward");
    r.addComponent<odulluWaitTime>("odulluWaitTime");
}

} // namespace kerbside
