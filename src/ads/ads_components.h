#pragma once
// Registers the advertising components: banner, interstitial, money, fuel and timed ads.

namespace kerbside {

class ComponentRegistry;

void registerAdsComponents(ComponentRegistry& registry);

} // namespace kerbside
