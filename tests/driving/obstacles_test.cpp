// The two obstacle kinds: what a hit by the player's car does, how they differ, the re-arm
// after three seconds and a hit after the level manager is gone.
#include "driving/CollisionItem.h"
#include "driving/CollisionItemCar.h"

#include "driving/Tetikleyici_FrontBack.h"
#include "driving/level_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/render/light.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Puts a plain obstacle and a parked car with its own alarm and two lights into a started level,
// then lets each test strike one of them by hand. A hit goes straight to the obstacle's collision
// handler, so no car has to drive and no contact has to form. The frame run after it comes before
// any check. The level's alarm and the parked car's alarm are separate sources, which lets the
// tests tell which obstacle sounded what. The spot trigger test uses the bare level instead.
struct ObstacleRun : LevelFixture {
    ObstacleRun() {
        start();
        Object& cone = scene->createObject("Cone");
        item = &cone.add<CollisionItem>();
        Object& parked = scene->createObject("ParkedCar");
        ownAlarm = &parked.add<AudioSource>();
        // Silent until a hit, so a later isPlaying() can only come from the obstacle.
        ownAlarm->playOnAwake = false;
        ownAlarm->clip = w.assets.get<AudioClip>("audio/car_alarm.wav");
        alarm->clip = w.assets.get<AudioClip>("audio/level_lose.wav");
        for (const char* n : {"LightL", "LightR"}) {
            Light& l = scene->createObject(n, &parked).add<Light>();
            // Starts dark, so the first lit sample in the blink test is the hit's doing.
            l.setEnabled(false);
            parkedCar_lights.push_back(&l);
        }
        parkedCar = &parked.add<CollisionItemCar>();
        parkedCar->AlarmLights = parkedCar_lights;
        parkedCar->AlarmDelay = 0.5f;
        // The obstacles get no manager from this fixture; by the end of this frame they have found
        // it themselves.
        w.frames(1);
    }
    void hit(Component& obstacle, Object& by) {
        Collision c;
        c.other = &by;
        obstacle.onCollisionEnter(c);
        w.frames(1);
    }
    bool managerGone() { return scene->findFirst<LevelManager>(true) == nullptr; }

    CollisionItem* item = nullptr;
    CollisionItemCar* parkedCar = nullptr;
    AudioSource* ownAlarm = nullptr;
    std::vector<Ref<Light>> parkedCar_lights;
};

TEST(Obstacles, FindTheActiveManager) {
    ObstacleRun r;
    EXPECT_EQ(r.item->triggerManager, r.manager);
    EXPECT_EQ(r.parkedCar->triggerManager, r.manager);
}

TEST(Obstacles, PlainObstacleLosesStopsTheCarAndHidesTheDrivingPanels) {
    ObstacleRun r;
    r.hit(*r.item, *r.car);
    EXPECT_TRUE(r.alarm->isPlaying());
    EXPECT_TRUE(r.loseMenu->activeSelf());
    for (Object* hidden : {r.controller, r.dashboard, r.options, r.timerPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_FALSE(r.vehicle->engineRunning);
    EXPECT_FALSE(r.vehicle->canControl);
    EXPECT_TRUE(r.managerGone());
    // The flag reads true while the obstacle is disarmed, and goes back to false once it is armed
    // again.
    EXPECT_TRUE(r.item->CanCollid);
}

TEST(Obstacles, ParkedCarLosesButLeavesPanelsAndCarAndBlinksItsAlarm) {
    ObstacleRun r;
    r.hit(*r.parkedCar, *r.car);
    EXPECT_TRUE(r.alarm->isPlaying());
    EXPECT_TRUE(r.ownAlarm->isPlaying());
    EXPECT_TRUE(r.loseMenu->activeSelf());
    for (Object* shown : {r.controller, r.dashboard, r.options})
        EXPECT_TRUE(shown->activeSelf()) << shown->name();
    EXPECT_TRUE(r.vehicle->engineRunning);
    EXPECT_TRUE(r.vehicle->canControl);
    EXPECT_TRUE(r.managerGone());

    std::vector<bool> states;
    // Samples fall one frame after the hit and then every 0.5 s, matching AlarmDelay, so each one
    // sees the opposite state: on, off, on, off. Both lights must switch together.
    for (int i = 0; i < 4; ++i) {
        states.push_back(r.parkedCar_lights[0]->enabled());
        EXPECT_EQ(r.parkedCar_lights[1]->enabled(), states.back());
        r.w.seconds(0.5);
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST(Obstacles, OnlyThePlayersCarCountsAndAHitDisarmsForThreeSeconds) {
    ObstacleRun r;
    Object& other = r.scene->createObject("Other");
    r.hit(*r.item, other);
    EXPECT_FALSE(r.loseMenu->activeSelf());
    EXPECT_FALSE(r.managerGone());

    r.hit(*r.item, *r.car);
    // Closed by hand, so that the menu opening again would reveal a second hit that counted.
    r.loseMenu->setActive(false);
    r.w.seconds(2.5);
    r.hit(*r.item, *r.car);
    EXPECT_FALSE(r.loseMenu->activeSelf()) << "still disarmed";
    r.w.seconds(1.0);
    // About 3.5 s have passed since the first hit but only 1 s since the ignored one, so this also
    // shows that an ignored hit does not restart the three seconds.
    EXPECT_FALSE(r.item->CanCollid);
    // Re-armed: the whole hit repeats, although the manager is gone.
    r.alarm->stop();
    r.hit(*r.item, *r.car);
    EXPECT_TRUE(r.loseMenu->activeSelf());
    EXPECT_TRUE(r.alarm->isPlaying());

    // The other obstacle and the spot triggers no longer point at the removed manager.
    EXPECT_EQ(r.parkedCar->triggerManager, nullptr);
    // Disarming is kept per obstacle: the cone's hits leave the parked car armed, and its alarm
    // still sounds with a null manager reference.
    r.hit(*r.parkedCar, *r.car);
    EXPECT_TRUE(r.ownAlarm->isPlaying());
}

TEST(SpotTrigger, EachEndSetsItsOwnFlagOnly) {
    LevelFixture f;
    f.start();
    Object& frontEnd = f.scene->createObject("Nose");
    frontEnd.setTag("Front");
    Collider& nose = frontEnd.add<BoxCollider>();
    Object& backEnd = f.scene->createObject("Tail");
    backEnd.setTag("Back");
    Collider& tail = backEnd.add<BoxCollider>();

    Object& spot = f.scene->createObject("Spot");
    // Both triggers sit on one object and share one manager, so only their type decides which flag
    // an end may change.
    auto& front = spot.add<Tetikleyici_FrontBack>();
    front.LvlManager = f.manager;
    front.type = TypeTriger::Front;
    auto& back = spot.add<Tetikleyici_FrontBack>();
    back.LvlManager = f.manager;
    back.type = TypeTriger::Back;

    // Each trigger gets the wrong end first, while both flags are still false, so a missing tag
    // check would show at once.
    front.onTriggerEnter(tail);
    back.onTriggerEnter(nose);
    EXPECT_FALSE(f.manager->_Front || f.manager->_Back);
    front.onTriggerEnter(nose);
    EXPECT_TRUE(f.manager->_Front);
    back.onTriggerEnter(tail);
    EXPECT_TRUE(f.manager->_Back);
    // Leaving clears the flag of that end alone; the nose is still counted as inside.
    back.onTriggerExit(tail);
    EXPECT_FALSE(f.manager->_Back);
    EXPECT_TRUE(f.manager->_Front);
}

} // namespace
} // namespace kerbside::test
