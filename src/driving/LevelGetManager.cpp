/*
 * Reads the saved carLevelId and maxLevel once at start and passes them, with the Levels list, to
 * activateLevel, which does the switching.
 */
#include "driving/LevelGetManager.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"

namespace kerbside {

void LevelGetManager::describe(TypeBuilder<LevelGetManager>& t) {
    t.field("Levels", &LevelGetManager::Levels);
}

void LevelGetManager::onStart() {
    activateLevel(*this, Levels, store().getInt(keys::carLevelId), store().getInt(keys::maxLevel),
                  "CarLevelID");
}

} // namespace kerbside
