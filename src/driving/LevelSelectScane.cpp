/*
 * Refreshes the off-road lock icons and the unlocked count whenever the grid is enabled, then uses
 * that count to accept or refuse a level button.
 */
#include "driving/LevelSelectScane.h"

#include "core/save_keys.h"
#include "driving/level_grid.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

namespace kerbside {

void LevelSelectScane::describe(TypeBuilder<LevelSelectScane>& t) {
    t.field("offroad_İcons", &LevelSelectScane::offroad_İcons);
    t.field("offroad_currentlevel", &LevelSelectScane::offroad_currentlevel);
    t.field("offroad_Scenename", &LevelSelectScane::offroad_Scenename);
    t.method("OffroadLoadLevel", &LevelSelectScane::OffroadLoadLevel);
    t.method("OpenWorldLoadLevel", &LevelSelectScane::OpenWorldLoadLevel);
}

// Every time the grid is shown (see LevelSelectPark).
void LevelSelectScane::onEnable() {
    wakeLevelGrid(*this, offroad_İcons, keys::levelNum);
    offroad_currentlevel = showUnlockedLevels(*this, offroad_İcons, keys::levelNum);
}

void LevelSelectScane::OffroadLoadLevel(int id) {
    // The count is one past the last playable id: with 3 unlocked, ids 0 to 2 pass, and with 0
    // none do.
    if (id < 0 || id >= offroad_currentlevel) return;
    // Stored before the load because LevelSaveSystem::onStart() reads it in the next scene.
    store().setInt(keys::levelId, id);
    world().loadScene(offroad_Scenename);
}

void LevelSelectScane::OpenWorldLoadLevel(int id) {
    world().loadScene(id);
}

} // namespace kerbside
