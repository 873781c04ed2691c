#include "app/game_components.h"

#include "platform/platform_components.h"

namespace kerbside {

void registerGameComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
}

} // namespace kerbside
