#pragma once
// A banner view: a strip of the given size at the top or bottom of the screen, shown once an
// advertisement has loaded for it, until hidden.

#include "platform/ads/ad_handle.h"

namespace kerbside {

class BannerView : public AdHandle {
public:
    BannerView(AdService& service, const std::string& unit, AdSize size, AdPosition position);

    void hide();
    void show();
};

} // namespace kerbside
