#pragma once
// The interstitial a scene control asks for (a result panel's buttons): shown when one is
// loaded, at most once every two minutes on the device's wall clock, counted from the last
// show or close. A new one is requested after each close.

#include "platform/ads/interstitial_ad.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/device/wall_clock.h"
#include "platform/scene/component.h"

#include <memory>
#include <optional>

namespace kerbside {

class ReklamInterstitial : public Component {
public:
    static constexpr double spacingSeconds = 120.0;

    std::unique_ptr<InterstitialAd> reklamObjesi;
    bool reklamGosterilebilir = true;
    // Wall-clock time of the last show or close; none until the first one.
    std::optional<WallTime> sonReklamZamani;

    void ReklamAc();
    void YeniReklamAl();
    void HandleOnAdClosed();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    static void describe(TypeBuilder<ReklamInterstitial>& t);

private:
    WallTime now() const;
};

} // namespace kerbside
