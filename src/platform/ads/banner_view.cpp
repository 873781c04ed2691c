/*
 * Forwards to the service by the id that the AdHandle base obtains before this constructor's body
 * sets the layout.
 */
#include "platform/ads/banner_view.h"

namespace kerbside {

BannerView::BannerView(AdService& service, const std::string& unit, AdSize size,
                       AdPosition position)
    : AdHandle(service, AdFormat::Banner, unit) {
    service.setBannerLayout(id(), size, position);
}

void BannerView::hide() {
    service().hide(id());
}

void BannerView::show() {
    service().show(id());
}

} // namespace kerbside
