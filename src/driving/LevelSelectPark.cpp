#include "driving/LevelSelectPark.h"

#include "core/save_keys.h"
#include "driving/level_grid.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

namespace kerbside {

void LevelSelectPark::describe(TypeBuilder<LevelSelectPark>& t) {
    t.field("ParkLvlLockicon", &LevelSelectPark::ParkLvlLockicon);
    t.field("currentlevel", &LevelSelectPark::currentlevel);
    t.field("ParklevelSceneName", &LevelSelectPark::ParklevelSceneName);
    t.method("LoadLevel", &LevelSelectPark::LoadLevel);
}

// Every time the grid is shown, not only the first: its levels are checked against
// "maksLevel", so the count must be the grid's shown last.
void LevelSelectPark::onEnable() {
    wakeLevelGrid(*this, ParkLvlLockicon, keys::carLevelNum);
    currentlevel = showUnlockedLevels(*this, ParkLvlLockicon, keys::carLevelNum);
}

void LevelSelectPark::LoadLevel(int id) {
    if (id < 0 || id >= currentlevel) return;
    store().setInt(keys::isPark, 0);
    store().setInt(keys::carLevelId, id);
    world().loadScene(ParklevelSceneName);
}

} // namespace kerbside
