#include "platform/platform_components.h"

#include "platform/data/registry.h"

namespace kerbside {

void registerPlatformComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace kerbside
