/*
 * Logs a skipped action through a set of names already reported.
 */
#include "presentation/weather_log.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace kerbside {

void MissingOnce::report(const Component& owner, const std::string& what,
                         const std::string& skipped) {
    // Only `what` is compared; a different `skipped` text does not log again.
    if (!said_.insert(what).second) return;
    logging::warning(owner.typeName() + " on \"" + owner.object().path() + "\": no " + what + "; " +
                     skipped);
}

} // namespace kerbside
