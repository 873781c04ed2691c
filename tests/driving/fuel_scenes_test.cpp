// The driving scenes as authored: the open world's fuel stations are wired and idle, every
// driving scene fills its dashboard and starts with a full tank, and the interface dump gives
// the lamps' colours.
#include "ads/fuelReward.h"
#include "driving/DashboardDisplayer.h"
#include "driving/FuelStation.h"
#include "driving/RespawnPetrol.h"
#include "platform/headless/dumps.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kerbside::test {
namespace {

// The map is loaded with ispark at 1, and the stations are read two frames in, before any car has
// reached one. What is checked is therefore the authored wiring and the state at rest, not a
// refuelling.
TEST(FuelScenes, TheOpenWorldHasTwoWiredStationsUnderTheirCanopies) {
    TestWorld t;
    t.store->setInt("ispark", 1);
    Scene& s = t.load("OpenWorldMap");
    t.frames(2);
    auto stations = s.findAll<FuelStation>();
    // An assertion rather than an expectation: with an empty list the loop below would run zero
    // times and the test would pass without having looked at a station.
    ASSERT_GE(stations.size(), 2u);
    for (FuelStation* st : stations) {
        SCOPED_TRACE(st->object().path());
        auto* box = st->object().get<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->center, glm::vec3(0.0f)); // the object stands at the box's centre
        EXPECT_NE(st->reward.get(), nullptr);
        // The six references are turned into booleans so that one loop can check them. A failure
        // prints the station's path through the scoped trace, but not which of the six was null.
        for (bool wired : {st->fuelButton.get() != nullptr, st->fuelBuyButton.get() != nullptr,
                           st->rewardButton.get() != nullptr, st->fuelpanel.get() != nullptr,
                           st->fuelpriceText.get() != nullptr, st->totalMoneyText.get() != nullptr})
            EXPECT_TRUE(wired);
        // Idle means three things together: the button is hidden, the panel is hidden and no
        // vehicle is held as the target.
        EXPECT_FALSE(st->fuelButton->object().activeInHierarchy());
        EXPECT_FALSE(st->fuelpanel->activeInHierarchy());
        EXPECT_EQ(st->targetVehicle.get(), nullptr);
        bool canopy = false;
        // The search starts from the station's parent, so a canopy mesh that is a sibling of the
        // trigger box counts too. Renderers without a material are skipped by the null check, and
        // the name is matched as a substring, so extra text around it does no harm.
        for (auto* r : st->object().parent()->getAllInChildren<MeshRenderer>())
            canopy = canopy ||
                     (r->sharedMaterial() &&
                      r->sharedMaterial()->name.find("PetrolOfisMaterial") != std::string::npos);
        EXPECT_TRUE(canopy);
    }
    auto* offer = s.findFirst<RespawnPetrol>();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->RewardButtonFuel.get(), nullptr);
    EXPECT_FALSE(offer->RewardButtonFuel->object().activeInHierarchy());
    // The message calls front() on the error list, which is sound because gtest evaluates the
    // streamed part on failure alone, when the list has an entry.
    EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

// The open world appears twice because ispark selects between free roam (1) and a parking level
// (0), and the dashboard has to work in both. Each case gets its own world, so keys stored for one
// cannot reach the next.
TEST(FuelScenes, EveryDrivingSceneStartsFullAndFillsItsDashboard) {
    struct Case {
        const char* scene;
        int ispark;
    } cases[] = {
        {"OpenWorldMap", 1}, {"OpenWorldMap", 0}, {"Offroad", 1}, {"Race", 1}, {"Sprint", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.ispark));
        TestWorld t;
        t.store->setInt("ispark", c.ispark);
        Scene& s = t.load(c.scene);
        t.frames(3);
        Vehicle* car = s.system<VehiclePackage>().activePlayerVehicle();
        ASSERT_NE(car, nullptr);
        EXPECT_NEAR(car->fuelTank, car->fuelCapacity, 0.01f); // three frames of idling
        auto* d = s.findFirst<DashboardDisplayer>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->inputs.get(), nullptr);
        ASSERT_NE(d->fueltext.get(), nullptr);
        // The percent sign comes before the number. The tank may already be up to 0.01 short of
        // full here, and the text must still read 100.
        EXPECT_EQ(d->fueltext->text, "%100");

        // The lamp's colour reaches the interface dump.
        car->headlightsOn = true;
        // The dump is taken one frame after the lamp is switched on, which gives the dashboard an
        // update in which to recolour its image.
        t.frames(1);
        ASSERT_NE(d->Headlights.get(), nullptr);
        std::string path = d->Headlights->object().path();
        // Without this flag a dump that has no entry at the lamp's path would pass, since the
        // colour check inside the loop would not run.
        bool found = false;
        for (const auto& e : uiDump(s))
            if (e["path"] == path) {
                found = true;
                EXPECT_EQ(e["color"], nlohmann::ordered_json::parse("[0.0,1.0,0.0,1.0]"));
            }
        EXPECT_TRUE(found) << path;
    }
}

} // namespace
} // namespace kerbside::test
