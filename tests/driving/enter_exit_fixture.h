#pragma once
// The open world in free-roam mode with the player's car at the City start point, for the
// enter and exit tests.

#include "driving/EnterExitCar.h"
#include "driving/EnterExitCarManager.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {

struct OpenWorldOnFoot {
    TestWorld t;
    Scene* s = nullptr;
    EnterExitCarManager* manager = nullptr;
    Vehicle* car = nullptr;

    OpenWorldOnFoot() {
        t.store->setInt("ispark", 1);
        t.store->setInt("SelectedMap", 1);
        s = &t.load("OpenWorldMap");
        t.frames(2);
        manager = s->findFirst<EnterExitCarManager>();
        car = s->system<VehiclePackage>().activePlayerVehicle();
    }
    Object* at(const char* path) const { return s->findByPath(path); }
    bool shown(const char* path) const {
        Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    int walkers() const { return static_cast<int>(s->findAllWithTag("Character").size()); }
};

} // namespace kerbside::test
