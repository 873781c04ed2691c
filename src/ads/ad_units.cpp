/*
 * Finds the advertising SDK through a component's world and platform, and logs which component
 * goes without when there is none.
 */
#include "ads/ad_units.h"

#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

namespace kerbside {

AdService* adServiceFor(const Component& owner) {
    AdService* ads = owner.world().platform().ads.get();
    if (!ads)
        logging::warning(owner.object().path() + ": " + owner.typeName() +
                         " shows no ads: this run has no advertising SDK");
    // The platform keeps ownership of the service.
    return ads;
}

} // namespace kerbside
