// Obstacles and spot triggers once their level manager is gone: their reference reads null at
// once and after the frame end, and a hit or a car end in the spot does nothing harmful.
#include "driving/CollisionItem.h"
#include "driving/CollisionItemCar.h"
#include "driving/Tetikleyici_FrontBack.h"
#include "driving/level_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct Watcher {
    const char* name;
    // Adds the watcher to the started level, pointed at its manager.
    Component& (*add)(LevelFixture& f);
    const Ref<LevelManager>& (*manager)(Component& watcher);
    // What the watcher does with its manager in play.
    void (*use)(LevelFixture& f, Component& watcher);
};

void hitByTheCar(LevelFixture& f, Component& obstacle) {
    Collision c;
    c.other = f.car;
    obstacle.onCollisionEnter(c);
}

const Watcher watchers[] = {
    {"CollisionItem",
     [](LevelFixture& f) -> Component& {
         return f.scene->createObject("Cone").add<CollisionItem>();
     },
     [](Component& c) -> const Ref<LevelManager>& {
         return static_cast<CollisionItem&>(c).triggerManager;
     },
     hitByTheCar},
    {"CollisionItemCar",
     [](LevelFixture& f) -> Component& {
         return f.scene->createObject("ParkedCar").add<CollisionItemCar>();
     },
     [](Component& c) -> const Ref<LevelManager>& {
         return static_cast<CollisionItemCar&>(c).triggerManager;
     },
     hitByTheCar},
    {"Tetikleyici_FrontBack",
     [](LevelFixture& f) -> Component& {
         auto& t = f.scene->createObject("Spot").add<Tetikleyici_FrontBack>();
         t.LvlManager = f.manager;
         return t;
     },
     [](Component& c) -> const Ref<LevelManager>& {
         return static_cast<Tetikleyici_FrontBack&>(c).LvlManager;
     },
     [](LevelFixture& f, Component& c) {
         Object& nose = f.scene->createObject("Nose");
         nose.setTag("Front");
         Collider& end = nose.add<BoxCollider>();
         auto& t = static_cast<Tetikleyici_FrontBack&>(c);
         t.onTriggerEnter(end);
         t.onTriggerExit(end);
     }},
};

TEST(ManagerWatchers, ReadNullOnceTheManagerIsDestroyed) {
    for (const Watcher& watcher : watchers)
        for (bool wholeObject : {false, true}) {
            SCOPED_TRACE(std::string(watcher.name) +
                         (wholeObject ? ", level object" : ", manager"));
            LevelFixture f;
            f.start();
            Component& w = watcher.add(f);
            f.w.frames(1);
            ASSERT_EQ(watcher.manager(w).get(), f.manager);

            if (wholeObject)
                f.scene->destroy(*f.levelObject);
            else
                f.scene->destroy(*f.manager);
            EXPECT_EQ(watcher.manager(w).get(), nullptr) << "in the same frame";
            watcher.use(f, w);
            f.w.frames(1);
            EXPECT_EQ(watcher.manager(w).get(), nullptr) << "after the frame end";
            // Past the obstacles' re-arm, so a second hit runs in full.
            f.w.seconds(3.1);
            watcher.use(f, w);
            f.w.frames(1);
            EXPECT_EQ(watcher.manager(w).get(), nullptr);
        }
}

} // namespace
} // namespace kerbside::test
