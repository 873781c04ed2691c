/*
 * Runs small scenes through the physics step and checks what it leaves behind: resting heights,
 * the contact and trigger events that ContactLog writes down, and the results of rays and
 * overlaps. Each test builds its own TestWorld, places objects with the fixture helpers, lets time
 * pass with frames or seconds, and then reads transforms, logs or hits. Effects of the simulation
 * need time to pass before they are checked, while switching an object off and the queries are
 * checked at once.
 */
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(PhysicsWorld, FallingBoxLandsOnStaticGroundAndCodeMovesTeleportIt) {
    TestWorld t;
    Scene& s = t.emptyScene();
    ground(s);
    Object& b = box(s, "Box", {0, 5, 0}, true);
    t.seconds(3.0);
    // The ground is 1 m thick and centred at y -0.5, so its top is at 0 and a unit box rests with
    // its centre at 0.5.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(b.get<RigidBody>()->velocity()), 0.05f);

    // Moved by code: the body goes there and falls again.
    b.transform().setPosition({3, 4, 0});
    t.frames(2);
    EXPECT_NEAR(b.transform().position().x, 3.0f, 0.01f);
    // Two frames of falling cost little of the height 4 it was put at. A body that ignored the
    // move would still be at 0.5.
    EXPECT_GT(b.transform().position().y, 3.5f);
    t.seconds(3.0);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsWorld, CollisionEnterOnceForEachSideAndContact) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& g = ground(s);
    auto& groundLog = g.add<ContactLog>();
    Object& b = box(s, "Box", {0, 2, 0}, true);
    auto& boxLog = b.add<ContactLog>();
    t.seconds(2.0); // lands, perhaps bounces a little, then rests
    // Must stop the test on failure: hits grows together with each "hit" event, and hits[0] is
    // read below.
    ASSERT_EQ(boxLog.events, std::vector<std::string>{"hit Ground"});
    EXPECT_EQ(groundLog.events, std::vector<std::string>{"hit Box"});
    const Collision& hit = boxLog.hits[0];
    EXPECT_EQ(hit.other, &g);
    EXPECT_EQ(hit.collider, b.get<Collider>());
    EXPECT_GT(hit.normal.y, 0.9f); // from the ground towards the box
    // The box falls 1.5 m, from 2 to 0.5. With a gravity of 9.81 m/s² that ends near 5.4 m/s, well
    // above the bound.
    EXPECT_GT(hit.relativeSpeed, 3.0f);
    // Each side gets its own Collision with the normal turned towards itself, so the ground's
    // points down.
    EXPECT_LT(groundLog.hits[0].normal.y, -0.9f);

    // Lifted off and dropped again: a second contact.
    b.transform().setPosition({0, 2, 0});
    // The move breaks the first contact, so the second landing counts as a new enter instead of a
    // continued touch.
    t.seconds(2.0);
    EXPECT_EQ(boxLog.events.size(), 2u);
}

TEST(PhysicsWorld, TriggerEnterStayExitInOrder) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& zone = box(s, "Zone", {0, 0, 0}, false, true, glm::vec3(2.0f));
    auto& zoneLog = zone.add<ContactLog>();
    Object& ball = s.createObject("Ball");
    ball.transform().setPosition({-4, 0, 0});
    auto& rb = ball.add<RigidBody>();
    rb.useGravity = false;
    // With this radius the ball touches the zone from x -1.25 to 1.25, which is the 2.5 m used for
    // the count of stays below.
    ball.add<SphereCollider>().radius = 0.25f;
    auto& ballLog = ball.add<ContactLog>();
    t.frames(1);
    rb.setVelocity({4, 0, 0}); // through the zone in about two seconds
    t.seconds(3.0);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    // Inside for 2.5 m at 4 m/s: about 31 steps of 0.02 s.
    EXPECT_NEAR(zoneLog.stays, 30, 3);
    // From -4, 3 s at 4 m/s cover 12 m and end at 8.
    EXPECT_NEAR(ball.transform().position().x, 8.0f, 0.2f); // a trigger blocks nothing
}

// The other side of a trigger hears the exit when one side goes away.
TEST(PhysicsWorld, TriggerExitWhenOneSideIsSwitchedOffOrDestroyed) {
    enum class Gone { ZoneOff, BallOff, ZoneDestroyed, BallDestroyed };
    for (Gone gone : {Gone::ZoneOff, Gone::BallOff, Gone::ZoneDestroyed, Gone::BallDestroyed}) {
        SCOPED_TRACE(int(gone));
        TestWorld t;
        Scene& s = t.emptyScene();
        Object& zone = box(s, "Zone", {0, 0, 0}, false, true, glm::vec3(2.0f));
        auto& zoneLog = zone.add<ContactLog>();
        // The ball starts inside the zone and has no gravity, so it stays there. An exit can then
        // only come from the switch below.
        Object& ball = box(s, "Ball", {0, 0, 0}, true, false, glm::vec3(0.5f));
        ball.get<RigidBody>()->useGravity = false;
        auto& ballLog = ball.add<ContactLog>();
        t.frames(3);
        ASSERT_EQ(zoneLog.events, std::vector<std::string>{"enter Ball"});

        switch (gone) {
        case Gone::ZoneOff:
            zone.setActive(false);
            // No frame runs in between: the exit has to be sent during setActive itself.
            EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
            t.frames(3);
            zone.setActive(true); // back: a new enter
            t.frames(3);
            EXPECT_EQ(ballLog.events.back(), "enter Zone");
            break;
        case Gone::BallOff:
            ball.setActive(false);
            EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
            t.frames(3);
            ball.setActive(true);
            t.frames(3);
            EXPECT_EQ(zoneLog.events.back(), "enter Ball");
            break;
        case Gone::ZoneDestroyed:
            s.destroy(zone);
            // Destruction is checked after some frames, unlike setActive. Only the surviving
            // side's log is read from here on, since a destroyed object's component may no longer
            // exist.
            t.frames(3);
            EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
            break;
        case Gone::BallDestroyed:
            s.destroy(ball);
            t.frames(3);
            EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
            break;
        }
    }
}

TEST(PhysicsWorld, ChildCollidersFormOneBodyWhoseObjectHearsTheirContacts) {
    TestWorld t;
    Scene& s = t.emptyScene();
    ground(s);
    // The zone spans z 2.3 to 4.3 and the nose starts at z 1.4 to 1.6, so nothing overlaps until
    // the cart is pushed.
    Object& zone = box(s, "Zone", {0, 0.5f, 3.3f}, false, true, glm::vec3(2.0f));
    auto& zoneLog = zone.add<ContactLog>();
    Object& cart = s.createObject("Cart");
    cart.transform().setPosition({0, 0.6f, 0});
    cart.add<RigidBody>().mass = 10.0f;
    auto& cartLog = cart.add<ContactLog>();
    // The children get no RigidBody of their own, so their colliders have to join the body of the
    // cart above them.
    Object& left = s.createObject("Left", &cart);
    left.transform().setLocalPosition({-1, 0, 0});
    left.add<BoxCollider>();
    Object& right = s.createObject("Right", &cart);
    right.transform().setLocalPosition({1, 0, 0});
    right.add<BoxCollider>();
    Object& nose = s.createObject("Nose", &cart);
    nose.transform().setLocalPosition({0, 0, 1.5f});
    auto& noseTrigger = nose.add<BoxCollider>();
    noseTrigger.isTrigger = true;
    noseTrigger.size = glm::vec3(0.2f);

    t.seconds(1.0);
    // Rests on both child boxes, level.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    EXPECT_GT(glm::dot(cart.transform().up(), glm::vec3(0, 1, 0)), 0.999f);
    EXPECT_EQ(left.get<Collider>()->attachedRigidBody(), cart.get<RigidBody>());
    // Child colliders touching the ground are heard on the body's object.
    EXPECT_EQ(cartLog.events.front(), "hit Ground");

    // The nose trigger follows the body into the zone.
    cart.get<RigidBody>()->setVelocity({0, 0, 3});
    // Even without friction the cart moves at most 1.8 m, which brings the front of its solid
    // boxes from z 0.5 to 2.3, the zone's near face. That is why the zone should hear the nose
    // alone.
    t.seconds(0.6);
    // The zone names the collider's own object, Nose, while the event for the other side arrives
    // at the cart, whose body the nose belongs to.
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter Nose"});
    EXPECT_EQ(cartLog.events.back(), "enter Zone");
    Bounds nb = noseTrigger.bounds();
    EXPECT_NEAR(nb.size().x, 0.2f, 0.01f);
    EXPECT_TRUE(zone.get<Collider>()->bounds().contains(nb.center()));
}

TEST(PhysicsWorld, KinematicBodyIsNotMovedByGravityOrHits) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& b = box(s, "Lift", {0, 3, 0}, true);
    b.get<RigidBody>()->isKinematic = true;
    t.seconds(1.0);
    // Compared almost exactly, unlike the resting heights above, because nothing may move a
    // kinematic body here.
    EXPECT_FLOAT_EQ(b.transform().position().y, 3.0f);
    // Switched to dynamic at run time, it falls.
    b.get<RigidBody>()->isKinematic = false;
    t.seconds(0.5);
    // Half a second of free fall at 9.81 m/s² is about 1.2 m, so from 3 it reaches roughly 1.8.
    // There is no ground in this scene.
    EXPECT_LT(b.transform().position().y, 2.0f);
}

TEST(PhysicsWorld, RaycastFindsTheNearestSolidCollider) {
    TestWorld t;
    Scene& s = t.emptyScene();
    // The boxes stand in a row along z: the trigger from 1.5 to 2.5, Near from 4.5 to 5.5 and Far
    // from 7.5 to 8.5.
    box(s, "Trigger", {0, 0, 2}, false, true);
    Object& near = box(s, "Near", {0, 0, 5}, false);
    near.get<Collider>()->layer = 3;
    box(s, "Far", {0, 0, 8}, true).get<RigidBody>()->useGravity = false;
    // No frame runs after the boxes are made, so the queries must already see colliders that were
    // just added.
    auto& physics = s.system<PhysicsWorld>();

    RaycastHit hit;
    // The direction has length 2, yet the distance must come out as 4.5 m and not as a multiple of
    // that length.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit));
    EXPECT_EQ(hit.collider->object().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidBody, nullptr);

    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, allLayers, true));
    EXPECT_EQ(hit.collider->object().name(), "Trigger");

    // The mask clears the bit of layer 3, Near's layer, so the ray passes through to Far.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, ~(1u << 3)));
    EXPECT_EQ(hit.collider->object().name(), "Far");
    EXPECT_NE(hit.rigidBody, nullptr);

    // Both the 4 m ray and the line to z 4 end before Near's face at 4.5, and the trigger on the
    // way does not count.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit));
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, 4}, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, 10.0f, hit)); // no direction
    EXPECT_TRUE(physics.linecast({0, 0, 10}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Far");

    // The sphere reaches from z 5.3 to 7.7, just past Near's back face at 5.5 and Far's front face
    // at 7.5.
    auto around = physics.overlapSphere({0, 0, 6.5f}, 1.2f);
    EXPECT_EQ(around.size(), 2u);
    EXPECT_TRUE(physics.overlapSphere({0, 0, 2}, 0.1f).empty());
    EXPECT_EQ(physics.overlapSphere({0, 0, 2}, 0.1f, allLayers, true).size(), 1u);
}

} // namespace
} // namespace kerbside::test
