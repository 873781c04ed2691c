/*
 * Turns the stored map choice into one of three start points and creates the player's car there.
 * All the work happens once, in onCreate, and the pose used is kept in pos and rot.
 */
#include "core/CarSpawnOpenWorld.h"

#include "core/spawn_player_car.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"

namespace kerbside {

void CarSpawnOpenWorld::describe(TypeBuilder<CarSpawnOpenWorld>& t) {
    t.field("index", &CarSpawnOpenWorld::index);
    t.field("Forest", &CarSpawnOpenWorld::Forest);
    t.field("Sunset", &CarSpawnOpenWorld::Sunset);
    t.field("City", &CarSpawnOpenWorld::City);
    t.field("pos", &CarSpawnOpenWorld::pos);
    t.field("rot", &CarSpawnOpenWorld::rot);
}

void CarSpawnOpenWorld::onCreate() {
    // Read before the early returns, so index is current even when no car is created here.
    index = storedCarIndex(*this);
    if (store().getInt("ispark", 0) != 1) return;
    const int map = store().getInt("SelectedMap", 0);
    Object* point = nullptr;
    const char* name = "";
    switch (map) {
    case 0:
        point = Sunset, name = "Sunset";
        break;
    case 1:
        point = City, name = "City";
        break;
    case 2:
        point = Forest, name = "Forest";
        break;
    // A map number outside 0 to 2, such as 5, creates no car and logs nothing; a known map whose
    // start point is not set logs an error below.
    default:
        return;
    }
    if (!point) {
        logging::error(object().path() + ": CarSpawnOpenWorld has no " + name + " start point");
        return;
    }
    pos = point->transform().position();
    rot = point->transform().rotation();
    spawnPlayerCar(*this, index, pos, rot);
}

} // namespace kerbside
