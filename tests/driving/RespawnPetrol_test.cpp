// The empty-tank offer: its button shows exactly while the player's car is dry, finds a car
// that arrives after it starts, and its ad fills the tank.
#include "driving/RespawnPetrol.h"

#include "ads/ad_fixture.h"
#include "ads/fuelReward.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(RespawnPetrol, ShowsTheAdButtonOnlyWhenDryAndTheAdFillsTheTank) {
    AdWorld a;
    Scene& s = a.t.emptyScene();
    s.createObject("Ads").add<fuelReward>();
    Button& button = s.createObject("EmptyTank").add<Button>();
    auto& offer = s.createObject("Offer").add<RespawnPetrol>();
    offer.RewardButtonFuel = &button;
    a.t.frames(1);
    EXPECT_FALSE(button.object().activeSelf());

    // The car comes later, as a parking level's does.
    Vehicle& car = s.createObject("Car").add<Vehicle>();
    s.system<VehiclePackage>().setActivePlayerVehicle(&car);
    a.letLoad();
    EXPECT_EQ(offer.activePlayerVehicle.get(), &car);
    EXPECT_FALSE(button.object().activeSelf());

    car.fuelTank = 0.0f;
    a.t.frames(1);
    ASSERT_TRUE(button.object().activeSelf());
    ASSERT_TRUE(button.click());
    EXPECT_EQ(a.t.store->getInt("rewardType"), 2);
    ASSERT_TRUE(a.adUp());
    a.watch(15.0);
    a.close();
    EXPECT_FLOAT_EQ(car.fuelTank, car.fuelCapacity);
    a.t.frames(1);
    EXPECT_FALSE(button.object().activeSelf());
}

TEST(RespawnPetrol, WithoutAnAdTheKeyIsStillWrittenAndOneLineLogged) {
    TestWorld t;
    Scene& s = t.emptyScene();
    auto& offer = s.createObject("Offer").add<RespawnPetrol>();
    t.frames(1);
    offer.reklamizlebenzindoldur();
    offer.reklamizlebenzindoldur();
    EXPECT_EQ(t.store->getInt("rewardType"), 2);
    int lines = 0;
    for (const auto& l : t.log.lines)
        lines += l.find("no fuelReward") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace kerbside::test
