// The player's lane from every kind of input.
#include "minigame/kx_PlayerLanes.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace kerbside {
namespace {

// Lanes run from 0 to 2 and the player starts in the middle one, so a single step ends in 0 or 2
// and a double or missing reaction shows up.
TEST(kx_PlayerLanes, KeysClicksSwipesAndTheStickChangeOneLaneEach) {
    using Drive = std::function<void(test::TestWorld&)>;
    auto key = [](const char* name) -> Drive {
        return [name](test::TestWorld& t) {
            t.platform.input.setKey(name, true);
            t.frames(1);
            t.platform.input.setKey(name, false);
            t.frames(1);
        };
    };
    // Plays one touch state per frame, then a frame without touches. That last frame lets a touch
    // that only began, with no end reported, still count as a click.
    auto touch = [](std::vector<Touch> frames) -> Drive {
        return [frames](test::TestWorld& t) {
            for (const Touch& f : frames) {
                t.platform.input.setTouches({f});
                t.frames(1);
            }
            t.platform.input.setTouches({});
            t.frames(1);
        };
    };
    Touch down{0, {200, 300}, {0, 0}, 0, TouchPhase::Began};
    Touch right{0, {1100, 300}, {0, 0}, 0, TouchPhase::Began};
    // The finger goes from x 200 to 260. Had the press on the left half counted as a tap too, the
    // swipe would end in lane 1 instead of 2.
    Touch moved{0, {260, 300}, {60, 0}, 0.1f, TouchPhase::Moved};
    Touch up{0, {260, 300}, {0, 0}, 0.2f, TouchPhase::Ended};
    Touch upRight{0, {1100, 300}, {0, 0}, 0.2f, TouchPhase::Ended};
    struct Case {
        const char* what;
        Drive drive;
        int lane;
    } cases[] = {
        {"left arrow", key("left"), 0},
        {"d", key("d"), 2},
        {"click on the left half, down and up in one frame", touch({down}), 0},
        {"tap on the right half", touch({right, upRight}), 2},
        {"swipe right from the left half", touch({down, moved, up}), 2},
        {"stick",
         [](test::TestWorld& t) {
             t.platform.input.setAxis("Horizontal", -1.0f);
             t.frames(3); // held: one lane only
             t.platform.input.setAxis("Horizontal", 0.0f);
             t.frames(1);
         },
         0},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        auto& lanes = t.emptyScene().createObject("Player").add<kx_PlayerLanes>();
        ASSERT_EQ(lanes.lane(), 1);
        c.drive(t);
        EXPECT_EQ(lanes.lane(), c.lane) << c.what;
        // The lane number changes first and the position follows, so the slide gets time to
        // finish. Lane 0 lies at minus one lane width, lane 1 at 0 and lane 2 at plus one.
        t.seconds(0.5);
        EXPECT_FLOAT_EQ(lanes.transform().localPosition().x, (c.lane - 1) * lanes.laneWidth)
            << c.what;
    }
}

} // namespace
} // namespace kerbside
