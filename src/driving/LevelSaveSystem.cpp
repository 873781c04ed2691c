/*
 * Does for the off-road levels what LevelSave does for parking: the same shared helpers, but with
 * levelId as the key and offroad_Levels as the list. The two modes therefore keep separate current
 * levels in the store.
 */
#include "driving/LevelSaveSystem.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "driving/level_results.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

namespace kerbside {

void LevelSaveSystem::describe(TypeBuilder<LevelSaveSystem>& t) {
    t.field("garageName", &LevelSaveSystem::garageName);
    t.field("offroad_Levels", &LevelSaveSystem::offroad_Levels);
    t.method("Continue", &LevelSaveSystem::Continue);
    t.method("ExitWin", &LevelSaveSystem::ExitWin);
    t.method("Retry", &LevelSaveSystem::Retry);
    t.method("Exit", &LevelSaveSystem::Exit);
}

void LevelSaveSystem::onStart() {
    // The id was stored by LevelSelectScane::OffroadLoadLevel(). Unlike it, maxLevel is a key that
    // LevelSave reads as well.
    activateLevel(*this, offroad_Levels, store().getInt(keys::levelId),
                  store().getInt(keys::maxLevel), "Level_ID");
}

void LevelSaveSystem::Continue() {
    continueToNextLevel(*this, keys::levelId, garageName);
}

void LevelSaveSystem::ExitWin() {
    exitAfterWin(*this, keys::levelId, garageName);
}

void LevelSaveSystem::Retry() {
    reloadActiveScene(*this);
}

void LevelSaveSystem::Exit() {
    world().loadScene(garageName);
}

} // namespace kerbside
