// The fuel ad pays what "rewardType" asks for: 1 money into the store (held inside the int
// range), 2 a full tank, anything else nothing; a full tank with no car is logged only.
#include "ads/fuelReward.h"

#include "ad_fixture.h"

#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <limits>

namespace kerbside::test {
namespace {

// Plays a rewarded ad from request to close, then checks the money in the store and the fuel in
// the tank. Each start builds a new scene, with a car holding 3 units of fuel unless told
// otherwise, and lets the ad load, so it must come before watchFor. The store belongs to the world
// and outlives the scene, which is why tests set the money themselves.
struct FuelAdTest : ::testing::Test {
    AdWorld a;
    fuelReward* ad = nullptr;
    Vehicle* car = nullptr;

    void start(bool withCar = true) {
        Scene& s = a.t.emptyScene();
        if (withCar) {
            car = &s.createObject("Car").add<Vehicle>();
            car->fuelTank = 3.0f;
            s.system<VehiclePackage>().setActivePlayerVehicle(car);
        }
        ad = &s.createObject("Ads").add<fuelReward>();
        a.t.frames(1);
        a.letLoad();
    }
    void watchFor(int kind) {
        ad->watchForReward(kind);
        ASSERT_TRUE(a.adUp());
        // Lasts the full rewarded countdown of 15 seconds, so that the ad can be closed.
        a.watch(15.0);
        a.close();
    }
};

TEST_F(FuelAdTest, PaysTheKindAskedFor) {
    struct Case {
        int kind;
        int money;
        // From 500 money and 3 fuel, kind 1 adds 5000 money, kind 2 fills the tank to 60, and kind
        // 0 changes neither.
        float tank;
    } cases[] = {{1, 5500, 3.0f}, {2, 500, 60.0f}, {0, 500, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Set again for each case, or the 5500 from the first would carry into the second.
        a.t.store->setInt("totalMoneyKey", 500);
        start();
        watchFor(c.kind);
        EXPECT_EQ(a.t.store->getInt("totalMoneyKey"), c.money);
        EXPECT_FLOAT_EQ(car->fuelTank, c.tank);
        EXPECT_EQ(ad->rewardType, c.kind);
    }
}

TEST_F(FuelAdTest, FullTankWithoutACarIsOnlyLogged) {
    a.t.store->setInt("totalMoneyKey", 500);
    start(false);
    watchFor(2);
    EXPECT_TRUE(a.t.log.contains("no active player vehicle"));
    EXPECT_EQ(a.t.store->getInt("totalMoneyKey"), 500);
}

TEST_F(FuelAdTest, MoneyNearTheIntLimitSaturates) {
    // Only 10 below the limit, so adding the 5000 reward without a clamp would overflow.
    a.t.store->setInt("totalMoneyKey", std::numeric_limits<int>::max() - 10);
    start();
    watchFor(1);
    EXPECT_EQ(a.t.store->getInt("totalMoneyKey"), std::numeric_limits<int>::max());
}

} // namespace
} // namespace kerbside::test
