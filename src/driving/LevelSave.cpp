/*
 * Connects the parking result buttons to the shared level helpers, with carLevelId as the key that
 * tells them which stored level is meant. The component keeps no level number of its own.
 */
#include "driving/LevelSave.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "driving/level_results.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

namespace kerbside {

void LevelSave::describe(TypeBuilder<LevelSave>& t) {
    t.field("garageName", &LevelSave::garageName);
    t.field("Levels", &LevelSave::Levels);
    t.method("Continue", &LevelSave::Continue);
    t.method("ExitWin", &LevelSave::ExitWin);
    t.method("Retry", &LevelSave::Retry);
    t.method("Exit", &LevelSave::Exit);
}

void LevelSave::onStart() {
    // LevelSelectPark::LoadLevel() stores this id before it loads the parking scene, which is how
    // the choice made in the garage arrives here.
    activateLevel(*this, Levels, store().getInt(keys::carLevelId), store().getInt(keys::maxLevel),
                  "CarLevelID");
}

void LevelSave::Continue() {
    continueToNextLevel(*this, keys::carLevelId, garageName);
}

void LevelSave::ExitWin() {
    exitAfterWin(*this, keys::carLevelId, garageName);
}

void LevelSave::Retry() {
    reloadActiveScene(*this);
}

void LevelSave::Exit() {
    world().loadScene(garageName);
}

} // namespace kerbside
