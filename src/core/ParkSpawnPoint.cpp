/*
 * At start it takes the stored car index and this object's pose, and creates the player's car
 * there in parking mode.
 */
#include "core/ParkSpawnPoint.h"

#include "core/spawn_player_car.h"
#include "platform/data/registry.h"
#include "platform/scene/transform.h"
#include "platform/store/store.h"

namespace kerbside {

void ParkSpawnPoint::describe(TypeBuilder<ParkSpawnPoint>& t) {
    t.field("index", &ParkSpawnPoint::index);
    t.field("pos", &ParkSpawnPoint::pos);
    t.field("rot", &ParkSpawnPoint::rot);
}

void ParkSpawnPoint::onStart() {
    index = storedCarIndex(*this);
    pos = transform().position();
    rot = transform().rotation();
    // A save without the key reads as 0 and so counts as parking.
    if (store().getInt("ispark", 0) == 0) spawnPlayerCar(*this, index, pos, rot);
}

} // namespace kerbside
