#pragma once
// Level 1 of the real map, won with the keys as a newcomer holds them.

#include "driving/RunRecorder.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace kerbside::test {

struct ParkingWin {
    TestWorld t;
    explicit ParkingWin() {
        t.store->setInt("ispark", 0);
        t.store->setInt("maksLevel", 12);
        t.store->setInt("CarLevelNum", 12);
        t.store->setInt("CarLevelID", 0);
    }
    Scene& start() {
        Scene& s = t.load("OpenWorldMap");
        t.frames(2);
        return s;
    }
    RunRecorder* recorder() { return t.scene().findFirst<RunRecorder>(); }
    Object* winMenu() { return t.scene().findByPath("Canvas/ParkResults/WinMenu"); }
    void hold(float throttle, float brake, double seconds) {
        DrivingInput& in = t.platform.input.driving();
        in.throttle = throttle;
        in.brake = brake;
        t.seconds(seconds);
    }
    // Drives level 1 to its win; false when the win panel did not show.
    bool win() {
        hold(1, 0, 2.1);
        hold(0, 1, 0.8);
        hold(0, 0, 1.0);
        for (int tap = 0; tap < 12 && !winMenu()->activeInHierarchy(); ++tap) {
            hold(1, 0, 0.5);
            hold(0, 0, 0.0);
            for (int f = 0; f < 150 && !winMenu()->activeInHierarchy(); ++f)
                t.frames(1);
        }
        for (int f = 0; f < 400 && !winMenu()->activeInHierarchy(); ++f)
            t.frames(1);
        return winMenu()->activeInHierarchy();
    }
};

} // namespace kerbside::test
