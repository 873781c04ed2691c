// Fuel stations: a car in the trigger is served (price from the tank, money from the store,
// no fuel burnt), buying takes the price and fills the tank, short money swaps in the money
// ad, and a walking driver is never served.
#include "driving/FuelStation.h"

#include "ads/ad_fixture.h"
#include "ads/fuelReward.h"
#include "platform/physics/physics_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct StationFixture {
    AdWorld a;
    TestWorld& t = a.t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 400.0f);
    Object* panel = nullptr;
    Button* fuelButton = nullptr;
    Button* buy = nullptr;
    Button* rewardButton = nullptr;
    Text* price = nullptr;
    Text* money = nullptr;
    FuelStation* station = nullptr;
    Object* car = nullptr;
    Vehicle* v = nullptr;

    Button& button(const std::string& name, Object* parent = nullptr) {
        Object& o = s.createObject(name, parent);
        return o.add<Button>();
    }

    explicit StationFixture(bool withAd = true, int startMoney = 5000) {
        t.store->setInt("totalMoneyKey", startMoney);
        if (withAd) s.createObject("Ads").add<fuelReward>();
        fuelButton = &button("FuelButton");
        panel = &s.createObject("FuelPanel");
        buy = &button("Buy", panel);
        rewardButton = &button("Reward", panel);
        rewardButton->object().setActive(false);
        price = &s.createObject("Price", panel).add<Text>();
        money = &s.createObject("Money", panel).add<Text>();
        panel->setActive(false);

        Object& st = box(s, "Station", {30, 2, 0}, false, true, {10, 4, 10});
        station = &st.add<FuelStation>();
        station->fuelButton = fuelButton;
        station->fuelpanel = panel;
        station->fuelBuyButton = buy;
        station->rewardButton = rewardButton;
        station->fuelpriceText = price;
        station->totalMoneyText = money;
        car = &spawnTestCar(s, {0, 0.1f, 0});
        v = car->get<Vehicle>();
        s.system<VehiclePackage>().setActivePlayerVehicle(v);
        t.frames(2);
        a.letLoad();
    }
    // Into the station and a few steps for the contacts and a refresh.
    // The tank is set once the station has stopped the burning, so it holds exactly.
    void driveIn(float tank, float capacity = 60.0f) {
        car->transform().setPosition({30, 0.1f, 0});
        t.frames(2);
        v->fuelCapacity = capacity;
        v->fuelTank = tank;
        t.frames(1);
    }
    void driveOut() {
        car->transform().setPosition({0, 0.1f, 0});
        t.frames(3);
    }
    bool shown(Button* b) const { return b->object().activeInHierarchy(); }
};

TEST(FuelStation, PricesTheTankAndBuysAFullOne) {
    struct Case {
        float tank, capacity;
        int percent, price;
        const char* priceText;
    } cases[] = {
        {60.0f, 60.0f, 100, 0, "0 $"},
        {22.5f, 60.0f, 38, 1426, "1,426 $"}, // 37.5 % rounds to the even 38
        {5.0f, 40.0f, 12, 2024, "2,024 $"},  // 12.5 % rounds to the even 12
        {0.0f, 60.0f, 0, 2300, "2,300 $"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        StationFixture f;
        f.driveIn(c.tank, c.capacity);
        EXPECT_EQ(f.station->targetVehicle.get(), f.v);
        EXPECT_TRUE(f.shown(f.fuelButton));
        EXPECT_EQ(f.v->fuelConsumption, 0.0f);
        EXPECT_EQ(f.station->fuelPercentage, c.percent);
        EXPECT_EQ(f.station->fuelPrice, c.price);
        EXPECT_EQ(f.price->text, c.priceText);
        EXPECT_EQ(f.money->text, "5,000 $");

        ASSERT_TRUE(f.fuelButton->click()); // opens the panel
        EXPECT_TRUE(f.panel->activeInHierarchy());
        ASSERT_TRUE(f.buy->click());
        EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 5000 - c.price);
        EXPECT_FLOAT_EQ(f.v->fuelTank, c.capacity);
        EXPECT_FALSE(f.panel->activeInHierarchy());

        f.driveOut();
        EXPECT_EQ(f.station->targetVehicle.get(), nullptr);
        EXPECT_FALSE(f.shown(f.fuelButton));
        EXPECT_FLOAT_EQ(f.v->fuelConsumption, FuelStation::normalConsumption);
    }
}

TEST(FuelStation, MoneyTextsGroupAboveFifty) {
    for (auto [amount, text] : {std::pair{50, "50 $"}, {51, "51 $"}, {12345, "12,345 $"}}) {
        StationFixture f(true, amount);
        f.driveIn(60.0f);
        EXPECT_EQ(f.money->text, text);
    }
}

TEST(FuelStation, ShortOfMoneyOffersTheAdAndItsRewardBuysTheTank) {
    StationFixture f(true, 1000);
    f.driveIn(30.0f); // half a tank: 1150
    f.station->FuelPanelOpen();
    ASSERT_TRUE(f.buy->click());
    EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 1000);
    EXPECT_FLOAT_EQ(f.v->fuelTank, 30.0f);
    EXPECT_TRUE(f.shown(f.rewardButton));
    EXPECT_FALSE(f.shown(f.buy));

    ASSERT_TRUE(f.rewardButton->click());
    EXPECT_EQ(f.t.store->getInt("rewardType"), 1);
    ASSERT_TRUE(f.a.adUp());
    f.a.watch(15.0);
    f.a.close();
    f.t.frames(1);
    EXPECT_EQ(f.money->text, "6,000 $");
    EXPECT_TRUE(f.shown(f.buy));
    EXPECT_FALSE(f.shown(f.rewardButton));
    ASSERT_TRUE(f.buy->click());
    EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 6000 - 1150);
    EXPECT_FLOAT_EQ(f.v->fuelTank, 60.0f);
}

TEST(FuelStation, BuyingReadsMoneyThatLandedSinceTheLastFrame) {
    StationFixture f(true, 2000);
    f.driveIn(30.0f);
    // A reward paid after this frame's refresh: the purchase must not undo it.
    f.t.store->setInt("totalMoneyKey", 7000);
    f.station->FuelBuy();
    EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 7000 - 1150);
}

TEST(FuelStation, TanksOutsideTheGaugeNeverPayThePlayerOrDivideByZero) {
    struct Case {
        float tank, capacity;
        int price;
        float tankAfter;
    } cases[] = {
        {90.0f, 60.0f, 0, 60.0f},    // overfull: 100 %, free, back to capacity
        {-6.0f, 60.0f, 2300, 60.0f}, // below empty: priced as empty
        {10.0f, 0.0f, 0, 10.0f},     // no capacity: sells nothing
        {10.0f, -5.0f, 0, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        StationFixture f;
        f.driveIn(c.tank, c.capacity);
        EXPECT_EQ(f.station->fuelPrice, c.price);
        f.station->FuelBuy();
        EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 5000 - c.price);
        EXPECT_FLOAT_EQ(f.v->fuelTank, c.tankAfter);
        if (c.capacity <= 0.0f) {
            EXPECT_TRUE(f.t.log.contains("sells it nothing"));
        }
    }
}

TEST(FuelStation, AWalkingDriverIsNeverServedAndItsLeavingOnlyResetsTheTarget) {
    StationFixture f;
    Object& walker = box(f.s, "Walker", {30, 1, 3}, true, false, {0.6f, 1.8f, 0.6f});
    walker.setTag("Character");
    f.t.frames(3);
    EXPECT_EQ(f.station->targetVehicle.get(), nullptr);
    EXPECT_FALSE(f.station->isInsideCollider);

    f.driveIn(30.0f);
    ASSERT_EQ(f.station->targetVehicle.get(), f.v);
    f.station->FuelPanelOpen();
    // The driver walks off while the car is served: the panel closes and the target goes...
    f.station->onTriggerExit(*walker.get<BoxCollider>());
    EXPECT_EQ(f.station->targetVehicle.get(), nullptr);
    EXPECT_FALSE(f.panel->activeInHierarchy());
    EXPECT_FLOAT_EQ(f.v->fuelConsumption, FuelStation::normalConsumption);
    // ...and the car, still inside, is served again at the next steps.
    f.t.frames(2);
    EXPECT_EQ(f.station->targetVehicle.get(), f.v);
    EXPECT_EQ(f.v->fuelConsumption, 0.0f);
    walker.transform().setPosition({80, 1, 0});
    f.t.frames(2);
    EXPECT_EQ(f.station->targetVehicle.get(), f.v);
}

TEST(FuelStation, BuyingWithNoCarAndTheAdWithNoAdComponent) {
    StationFixture f(false);
    f.station->FuelBuy(); // no car inside: nothing
    EXPECT_EQ(f.t.store->getInt("totalMoneyKey"), 5000);
    f.station->rewardFuel();
    f.station->rewardFuel();
    EXPECT_EQ(f.t.store->getInt("rewardType"), 1);
    int lines = 0;
    for (const auto& l : f.t.log.lines)
        lines += l.find("no fuelReward") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace kerbside::test
