/*
 * Fills one registry with the platform's component types and then the game's, group by group. The
 * closing setFolder call hands over an empty folder, so that a folder set by one of the groups
 * does not carry over to later registrations.
 */
#include "app/game_components.h"

#include "ads/ads_components.h"
#include "core/core_components.h"
#include "driving/driving_components.h"
#include "minigame/minigame_components.h"
#include "platform/data/registry.h"
#include "platform/platform_components.h"
#include "presentation/presentation_components.h"
#include "settings/settings_components.h"
#include "tuning/tuning_components.h"

namespace kerbside {

void registerGameComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    registerCoreComponents(registry);
    registerTuningComponents(registry);
    registerDrivingComponents(registry);
    registerAdsComponents(registry);
    registerSettingsComponents(registry);
    registerMinigameComponents(registry);
    registerPresentationComponents(registry);
    registry.setFolder({});
}

} // namespace kerbside
