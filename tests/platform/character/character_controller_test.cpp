// The walking driver's controller on a real physics scene: it stands on the ground, walks
// and runs, climbs steps and gentle slopes but not walls or steep ones, jumps, is stopped by
// walls and cars without pushing them, and turns its view with the pointer.

#include "platform/character/character_controller.h"
#include "platform/data/prefab_data.h"
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside::test {
namespace {

struct Walker {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s);
    Object* player = nullptr;
    CharacterController* cc = nullptr;

    // The game's own walker template, on its feet at `at`, facing +Z.
    explicit Walker(glm::vec3 at = {0, 0.05f, 0}) {
        const PrefabData* prefab = t.assets.get<PrefabData>("prefabs/player.json");
        if (!prefab) return;
        player = &s.instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
        cc = player->get<CharacterController>();
    }
    glm::vec3 feet() const { return player->transform().position(); }
    void walk(glm::vec2 move, double seconds, bool run = false) {
        t.platform.input.walking().move = move;
        t.platform.input.walking().run = run;
        t.seconds(seconds);
        t.platform.input.walking() = WalkingInput{};
    }
    // A slope rising along +Z from z = `from`, `degrees` steep.
    void ramp(float degrees, float from) {
        Object& r = s.createObject("Ramp");
        const float len = 20.0f, a = glm::radians(degrees);
        r.transform().setPose({0, std::sin(a) * len / 2 - 0.25f * std::cos(a),
                               from + std::cos(a) * len / 2 + 0.25f * std::sin(a)},
                              eulerDegrees({-degrees, 0, 0}));
        r.add<BoxCollider>().size = {6, 0.5f, len};
    }
};

TEST(CharacterController, StandsOnTheGroundAndWalksOrRunsWhereItFaces) {
    Walker w;
    ASSERT_NE(w.cc, nullptr);
    w.t.seconds(0.5);
    EXPECT_TRUE(w.cc->grounded());
    EXPECT_NEAR(w.feet().y, 0.0f, 0.03f);

    w.walk({0, 1}, 1.0);
    EXPECT_NEAR(w.feet().z, 3.0f, 0.15f);
    EXPECT_NEAR(w.feet().x, 0.0f, 0.01f);
    w.walk({0, 1}, 1.0, true);
    EXPECT_NEAR(w.feet().z, 9.0f, 0.3f);

    // Turned to face +X, forward walks along +X and "right" along -Z.
    w.t.platform.input.walking().look = {90, 0};
    w.t.frames(1);
    EXPECT_NEAR(w.player->transform().yaw(), 90.0f, 0.01f);
    const glm::vec3 before = w.feet();
    w.walk({1, 1}, 0.5);
    EXPECT_GT(w.feet().x - before.x, 0.8f);
    EXPECT_LT(w.feet().z - before.z, -0.8f);
    EXPECT_NEAR(w.feet().y, 0.0f, 0.03f);
}

TEST(CharacterController, IsStoppedByWallsAndCarsAndPushesNeither) {
    struct Case {
        const char* name;
        bool dynamic;
    };
    for (Case c : {Case{"Wall", false}, Case{"Car", true}}) {
        SCOPED_TRACE(c.name);
        Walker w;
        Object& block = box(w.s, c.name, {0, 1.0f, 3.0f}, c.dynamic, false, {4, 2, 1});
        if (c.dynamic) block.get<RigidBody>()->mass = 1300.0f;
        w.t.seconds(0.3);
        w.walk({0, 1}, 3.0, true);
        // Capsule radius 0.35 against the face at z = 2.5.
        EXPECT_NEAR(w.feet().z, 2.15f, 0.05f);
        EXPECT_NEAR(block.transform().position().z, 3.0f, 0.01f);
        // Walking along it at a slant slides sideways instead of sticking.
        w.walk({1, 1}, 1.0);
        EXPECT_GT(w.feet().x, 1.5f);
        EXPECT_NEAR(w.feet().z, 2.15f, 0.05f);
    }
}

TEST(CharacterController, ClimbsStepsAndGentleSlopesOnly) {
    struct Case {
        const char* what;
        float height; // a step's height, or 0 for a slope
        float slope;  // degrees
        bool climbs;
    };
    const Case cases[] = {
        {"step 0.3 m", 0.3f, 0, true},
        {"step 0.6 m", 0.6f, 0, false},
        {"slope 25 deg", 0, 25.0f, true},
        {"slope 60 deg", 0, 60.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker w;
        if (c.height > 0)
            box(w.s, "Step", {0, c.height / 2, 3.5f}, false, false, {6, c.height, 3});
        else
            w.ramp(c.slope, 2.0f);
        w.t.seconds(0.3);
        w.walk({0, 1}, 1.3);
        if (c.climbs) {
            EXPECT_GT(w.feet().z, 3.0f);
            EXPECT_GT(w.feet().y, 0.25f);
            EXPECT_TRUE(w.cc->grounded());
        } else {
            EXPECT_LT(w.feet().z, 2.3f);
            EXPECT_LT(w.feet().y, 0.45f);
        }
    }
}

TEST(CharacterController, JumpsFromTheGroundOnlyAndLands) {
    Walker w;
    w.t.seconds(0.3);
    w.t.platform.input.pressAction(Action::Jump);
    w.t.frames(1);
    float top = 0.0f;
    for (int i = 0; i < 30; ++i) {
        w.t.frames(1);
        top = std::max(top, w.feet().y);
        if (i == 5) w.t.platform.input.pressAction(Action::Jump); // in the air: no second jump
    }
    // v² / 2g with 4.5 m/s: about 1 m.
    EXPECT_NEAR(top, 1.03f, 0.1f);
    w.t.seconds(1.0);
    EXPECT_TRUE(w.cc->grounded());
    EXPECT_NEAR(w.feet().y, 0.0f, 0.03f);
}

TEST(CharacterController, PointerTurnsTheViewAndTheCameraTiltsWithinItsLimit) {
    Walker w;
    w.t.frames(1);
    Object* head = w.player->find("Head");
    ASSERT_NE(head, nullptr);
    w.t.platform.input.setAxis("Mouse X", 10.0f); // 2 degrees a unit
    w.t.platform.input.setAxis("Mouse Y", 5.0f);
    w.t.frames(1);
    EXPECT_NEAR(w.player->transform().yaw(), 20.0f, 0.01f);
    EXPECT_NEAR(head->transform().pitch(), -10.0f, 0.01f); // looking up
    EXPECT_TRUE(w.t.platform.device->cursorCaptured());

    w.t.platform.input.walking().look = {0, -500};
    w.t.frames(1);
    EXPECT_NEAR(head->transform().pitch(), 80.0f, 0.01f);

    // Paused, the pointer is the panel's again.
    w.t.time().timeScale = 0.0f;
    w.t.frames(1);
    EXPECT_FALSE(w.t.platform.device->cursorCaptured());
    w.t.time().timeScale = 1.0f;
    w.s.destroy(*w.player);
    w.t.frames(1);
    EXPECT_FALSE(w.t.platform.device->cursorCaptured());
}

} // namespace
} // namespace kerbside::test
