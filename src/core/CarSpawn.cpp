/*
 * Takes the index from storedCarIndex in onCreate, replacing whatever the registered field held,
 * and hands it to spawnPlayerCar.
 */
#include "core/CarSpawn.h"

#include "core/spawn_player_car.h"
#include "platform/data/registry.h"
#include "platform/scene/transform.h"

namespace kerbside {

void CarSpawn::describe(TypeBuilder<CarSpawn>& t) {
    t.field("index", &CarSpawn::index);
}

void CarSpawn::onCreate() {
    index = storedCarIndex(*this);
    spawnPlayerCar(*this, index, transform().position(), transform().rotation());
}

} // namespace kerbside
