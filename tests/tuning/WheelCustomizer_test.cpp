// The stance panel: the start-time snapshot, sliders and the price object, buying for 2500,
// back to the stored stance, and what happens without a player vehicle.

#include "core/T_Money.h"
#include "platform/data/registry.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/WheelCustomizer.h"
#include "tuning/wallet_fixture.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Each test calls start() first; until then the pointers below are null, and car stays null when
// start() is told to leave the vehicle out. They point at parts of the scene that tw owns, so they
// must not be used after that scene is replaced.
class WheelCustomizerTest : public ::testing::Test {
protected:
    void start(int money, bool withCar = true) {
        Scene& scene = tw.emptyScene("MainMenu");
        money_.add(tw, scene, money);
        wallet = money_.wallet;
        if (withCar) {
            car = &scene.createObject("Car_Test").add<Vehicle>();
            // Camber, offset and suspension distance come first and the damper last. Front and
            // rear differ in every value, so a mix-up of axles or fields shows in the checks.
            car->front = {-1.0f, 0.05f, 0.2f, 30000.0f, 3000.0f};
            car->rear = {-2.0f, 0.10f, 0.25f, 32000.0f, 3200.0f};
            scene.system<VehiclePackage>().setActivePlayerVehicle(car);
        }
        Object& panel = scene.createObject("StancePanel");
        stance = &panel.add<WheelCustomizer>();
        // Pointers to the component's own references, so that the loop binds each slider in place.
        // The range of -10 to 10 holds every stance value used here except the -25 that one test
        // sets on purpose.
        Ref<Slider>* sliders[] = {&stance->frontOffset,
                                  &stance->rearOffset,
                                  &stance->frontCamber,
                                  &stance->rearCamber,
                                  &stance->frontSuspensionDistances,
                                  &stance->rearSuspensionDistances};
        for (Ref<Slider>* s : sliders) {
            *s = &scene.createObject("Slider", &panel).add<Slider>();
            (*s)->minValue = -10.0f;
            (*s)->maxValue = 10.0f;
        }
        stance->BuyPrice = &scene.createObject("BuyPrice", &panel);
        // The vehicle, sliders and price object must all be in place before this frame, after
        // which the tests expect the snapshot to be stored and the sliders to show the car.
        tw.frames(1);
    }
    bool priceShown() const { return stance->BuyPrice->activeSelf(); }

    test::TestWorld tw;
    test::WalletFixture money_;
    T_Money* wallet = nullptr;
    Vehicle* car = nullptr;
    WheelCustomizer* stance = nullptr;
};

TEST_F(WheelCustomizerTest, StartStoresTheSnapshotAndShowsTheCar) {
    start(0);
    // Store keys begin with the name of the car's object, so renaming "Car_Test" in start()
    // changes each key read in these tests.
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_FrontCamber"), -1.0f);
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_RearOffset"), 0.10f);
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_RearSuspensionsDamper"), 3200.0f);
    EXPECT_FLOAT_EQ(stance->frontOffset->value(), 0.05f);
    EXPECT_FLOAT_EQ(stance->rearCamber->value(), -2.0f);
    EXPECT_FLOAT_EQ(stance->rearSuspensionDistances->value(), 0.25f);
    // Filling the sliders from the car is not a change by the player, so no price appears.
    EXPECT_FALSE(priceShown());
}

TEST_F(WheelCustomizerTest, EverySliderSetsItsAxleAndShowsThePrice) {
    start(0);
    // Called by name, as the sliders' bindings call them.
    struct Case {
        const char* operation;
        float (*read)(const Vehicle&);
    };
    const Case cases[] = {
        {"SetFrontOffsetsBySlider", [](const Vehicle& v) { return v.front.offset; }},
        {"SetRearOffsetsBySlider", [](const Vehicle& v) { return v.rear.offset; }},
        {"SetFrontCambersBySlider", [](const Vehicle& v) { return v.front.camber; }},
        {"SetRearCambersBySlider", [](const Vehicle& v) { return v.rear.camber; }},
        {"SetFrontSuspensionDistancesBySlider",
         [](const Vehicle& v) { return v.front.suspensionDistance; }},
        {"SetRearSuspensionDistancesBySlider",
         [](const Vehicle& v) { return v.rear.suspensionDistance; }},
    };
    const TypeInfo* type = tw.registry.find("WheelCustomizer");
    ASSERT_NE(type, nullptr);
    float value = 0.5f;
    for (const Case& c : cases) {
        // Hidden again before each call, so that a price left showing by the previous operation
        // cannot pass for this one's.
        stance->BuyPrice->setActive(false);
        const MethodInfo* m = type->method(c.operation);
        ASSERT_NE(m, nullptr) << c.operation;
        // Going through the registry also proves that the operation is registered under this name
        // and takes a float.
        m->call(stance, Arg{value});
        EXPECT_FLOAT_EQ(c.read(*car), value) << c.operation;
        EXPECT_TRUE(priceShown()) << c.operation;
        // A new value for each operation, from 0.5 up to 1.75, so none can pass on a number left
        // by another.
        value += 0.25f;
    }
    // Nothing is stored until paid for.
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_FrontOffset"), 0.05f);
}

TEST_F(WheelCustomizerTest, BuyingFor2500StoresTheStance) {
    // Exactly the price: the purchase must go through and leave 0, so the comparison with the
    // wallet has to include equality.
    start(2500);
    stance->SetFrontSuspensionDistancesBySlider(0.08f);
    stance->WheelCustomizeBUYButton();
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_FrontSuspensionsDistance"), 0.08f);
    EXPECT_EQ(tw.store->getInt("totalMoneyKey"), 0);
    EXPECT_EQ(money_.lastSound(), "buy");
    EXPECT_FALSE(priceShown());
}

TEST_F(WheelCustomizerTest, With2499OnlyTheErrorSoundPlays) {
    start(2499);
    stance->SetFrontSuspensionDistancesBySlider(0.08f);
    stance->WheelCustomizeBUYButton();
    // The store keeps the 0.2 of the start-time snapshot, since a refused purchase writes nothing.
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Test_FrontSuspensionsDistance"), 0.2f);
    EXPECT_EQ(tw.store->getInt("totalMoneyKey"), 2499);
    EXPECT_EQ(money_.lastSound(), "error");
    EXPECT_TRUE(priceShown());
    EXPECT_FLOAT_EQ(car->front.suspensionDistance, 0.08f); // unpaid, still on the car
}

TEST_F(WheelCustomizerTest, BackRestoresTheStoredStanceAndMovesTheSliders) {
    start(0);
    stance->SetFrontCambersBySlider(-6.0f);
    stance->SetRearOffsetsBySlider(0.3f);
    // Puts the slider where a drag would have left it without firing its change callback, so the
    // -1 expected below can only come from the back button moving it.
    stance->frontCamber->setValueWithoutNotify(-6.0f);
    stance->WheelCustBackButton();
    EXPECT_FLOAT_EQ(car->front.camber, -1.0f);
    EXPECT_FLOAT_EQ(car->rear.offset, 0.10f);
    EXPECT_FLOAT_EQ(stance->frontCamber->value(), -1.0f);
    EXPECT_FLOAT_EQ(stance->rearOffset->value(), 0.10f);
}

TEST_F(WheelCustomizerTest, SlidersShowWithoutWritingBack) {
    // A car value outside a slider's range is shown clamped but never clamped onto the car.
    start(0);
    // Written straight to the car while the store still holds -1, so the slider's -10 shows that
    // CheckUIs reads the car and that the slider clamps to its minimum.
    car->front.camber = -25.0f;
    stance->CheckUIs();
    EXPECT_FLOAT_EQ(stance->frontCamber->value(), -10.0f);
    EXPECT_FLOAT_EQ(car->front.camber, -25.0f);
    EXPECT_FALSE(priceShown());
}

TEST_F(WheelCustomizerTest, CustomizationModeSwitchesTheCarAndRefreshesTheSliders) {
    start(0);
    // The slider still shows the -2 from the start, so reading -4 afterwards proves the refresh.
    car->rear.camber = -4.0f;
    stance->SetCustomizationMode(true);
    EXPECT_TRUE(car->customizationMode);
    EXPECT_FLOAT_EQ(stance->rearCamber->value(), -4.0f);
    stance->SetCustomizationMode(false);
    EXPECT_FALSE(car->customizationMode);
}

TEST_F(WheelCustomizerTest, WithoutAPlayerVehicleNothingIsStoredOrSold) {
    // 5000 would pay for a stance twice over, so a refusal here comes from the missing car and not
    // from the wallet.
    start(5000, false);
    EXPECT_TRUE(tw.log.contains("no active player vehicle; stance not saved"));
    stance->LoadStats();
    EXPECT_TRUE(tw.log.contains("no active player vehicle; stance not loaded"));
    stance->ResetStats();
    EXPECT_TRUE(tw.log.contains("no active player vehicle; stance not reset"));
    // None of these calls may touch the absent vehicle. The slider operation must not bring up the
    // price either, though with a car it does.
    stance->CheckUIs();
    stance->SetCustomizationMode(true);
    stance->SetFrontOffsetsBySlider(1.0f);
    stance->WheelCustomizeBUYButton();
    EXPECT_EQ(tw.store->getInt("totalMoneyKey"), 5000);
    // Neither the "buy" nor the "error" sound plays: without a car the purchase ends before the
    // wallet gives any answer.
    EXPECT_EQ(money_.sounds(), 0);
    EXPECT_FALSE(priceShown());
}

} // namespace
} // namespace kerbside
