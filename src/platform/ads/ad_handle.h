#pragma once
// What the three ad classes share: one ad object inside the SDK, made for a unit, requested,
// asked whether it is loaded, and destroyed with its owner. Move-only.

#include "platform/ads/ad_service.h"

#include <string>

namespace kerbside {

class AdHandle {
public:
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;
    ~AdHandle();

    // Asks for an advertisement; it fills after the SDK's load time, never in this frame.
    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    AdId id() const { return id_; }
    const std::string& unit() const { return unit_; }

protected:
    AdHandle(AdService& service, AdFormat format, std::string unit);
    AdService& service() const { return *service_; }

private:
    AdService* service_;
    AdId id_ = 0;
    std::string unit_;
};

} // namespace kerbside
