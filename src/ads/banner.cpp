/*
 * Creates the banner view at scene start, and hides or shows it on request. Requests made before
 * the view exists are remembered in a flag, which onStart applies before loading. Without an ad
 * service the view stays null and requests only change the flag.
 */
#include "ads/banner.h"

#include "ads/ad_units.h"
#include "platform/data/registry.h"

namespace kerbside {

void banner::describe(TypeBuilder<banner>& t) {
    t.method("BannerKapat", &banner::BannerKapat);
    t.method("BannerAc", &banner::BannerAc);
}

void banner::onStart() {
    AdService* ads = adServiceFor(*this);
    if (!ads) return;
    reklamObjesi = std::make_unique<BannerView>(*ads, ads->unitFor(ad_units::banner),
                                                AdSize::banner(), AdPosition::Top);
    if (hidden_) reklamObjesi->hide();
    reklamObjesi->loadAd(AdRequest::Builder().build());
}

void banner::onDestroy() {
    reklamObjesi.reset();
}

void banner::BannerKapat() {
    hidden_ = true;
    if (reklamObjesi) reklamObjesi->hide();
}

void banner::BannerAc() {
    hidden_ = false;
    if (reklamObjesi) reklamObjesi->show();
}

} // namespace kerbside
