/*
 * Advances the stored level id and picks the scene to load; each path ends in a scene load.
 */
#include "driving/level_results.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <cstdint>

namespace kerbside {

void continueToNextLevel(const Component& panel, std::string_view idKey,
                         const std::string& garageName) {
    Store& s = panel.store();
    const std::int64_t next = static_cast<std::int64_t>(s.getInt(idKey)) + 1;
    // Ids count from 0: with 10 levels, id 8 moves on to 9, while id 9 loads the garage and stays
    // stored unchanged.
    if (next >= s.getInt(keys::maxLevel)) {
        panel.world().loadScene(garageName);
        return;
    }
    s.setInt(idKey, static_cast<std::int32_t>(next));
    reloadActiveScene(panel);
}

void exitAfterWin(const Component& panel, std::string_view idKey, const std::string& garageName) {
    Store& s = panel.store();
    // Not compared with the level count, so after the last level the id equals it, which
    // activateLevel treats as nothing to play.
    s.setInt(idKey, saturatingAdd(s.getInt(idKey), 1));
    panel.world().loadScene(garageName);
}

void reloadActiveScene(const Component& panel) {
    panel.world().loadScene(panel.scene().name());
}

} // namespace kerbside
