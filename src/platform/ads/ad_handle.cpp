/*
 * Creates the SDK's ad on construction and destroys it by the same id, so the service must outlive
 * every handle.
 */
#include "platform/ads/ad_handle.h"

namespace kerbside {

AdHandle::AdHandle(AdService& service, AdFormat format, std::string unit)
    : service_(&service), unit_(std::move(unit)) {
    // Passes the member because the parameter has already been moved from.
    id_ = service_->create(format, unit_);
}

AdHandle::~AdHandle() {
    service_->destroy(id_);
}

void AdHandle::loadAd(const AdRequest& request) {
    service_->request(id_, request);
}

bool AdHandle::isLoaded() const {
    return service_->isLoaded(id_);
}

} // namespace kerbside
