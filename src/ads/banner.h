#pragma once
// The scene's banner: a standard-size strip at the top of the screen, requested when the
// scene starts; scene controls hide it and show it again.

#include "platform/ads/banner_view.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <memory>

namespace kerbside {

class banner : public Component {
public:
    std::unique_ptr<BannerView> reklamObjesi;

    void BannerKapat();
    void BannerAc();

    void onStart() override;
    void onDestroy() override;

    static void describe(TypeBuilder<banner>& t);

private:
    // Asked before the view exists (a control at scene start): kept until it does.
    bool hidden_ = false;
};

} // namespace kerbside
