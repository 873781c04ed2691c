// The stance panel in the real garage: a paid stance survives the garage starting again, and
// reset goes to the template's stance without storing it.

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Works the stance panel by its buttons and sliders in the loaded MainMenu scene, then compares
// the vehicle, the sliders and the store. openGarage() has to come first, since it loads the scene
// and opens the panel that the other helpers search by path. The store belongs to the test world
// and outlives each load, while the scene and its vehicles are built anew.
constexpr const char* panel = "Canvas/SelectCarPanel/ModCarPanel/StancePanel";

class StanceInGarageTest : public ::testing::Test {
protected:
    void openGarage() {
        tw.store->setInt("Startgame", 1); // no nickname panel
        tw.load("MainMenu");
        tw.frames(1);
        tap("StanceButton");
        tw.frames(1);
    }
    void tap(const std::string& path) {
        Object* o = tw.scene().findByPath(std::string(panel) + "/" + path);
        // A fatal assertion leaves only this helper, so the test itself carries on after a failed
        // tap.
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->get<Button>()->click()) << path;
    }
    void slide(const std::string& name, float value) {
        Object* o = tw.scene().findByPath(std::string(panel) + "/Menu/" + name);
        ASSERT_NE(o, nullptr) << name;
        o->get<Slider>()->setValue(value);
    }
    // Looked up on each call, because a reload replaces the vehicle and a kept reference would
    // dangle.
    Vehicle& shown() { return *tw.scene().system<VehiclePackage>().activePlayerVehicle(); }

    test::TestWorld tw;
};

TEST_F(StanceInGarageTest, PaidStanceSurvivesTheGarageStartingAgain) {
    openGarage();
    slide("FrontSuspension", 0.1f);
    slide("FrontCamber", -5.0f);
    tap("Menu/BuyButton");
    ASSERT_FLOAT_EQ(tw.store->getFloat("Car_Coupe_FrontSuspensionsDistance"), 0.1f);

    openGarage(); // a new garage scene, its cars built from their templates again
    EXPECT_FLOAT_EQ(shown().front.suspensionDistance, 0.1f);
    EXPECT_FLOAT_EQ(shown().front.camber, -5.0f);
    // Building the cars from their templates must not write the template's 0.2 over the paid
    // value.
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Coupe_FrontSuspensionsDistance"), 0.1f);
    Object* slider = tw.scene().findByPath(std::string(panel) + "/Menu/FrontSuspension");
    EXPECT_FLOAT_EQ(slider->get<Slider>()->value(), 0.1f);
}

TEST_F(StanceInGarageTest, ResetShowsTheTemplateStanceAndBackTheStoredOne) {
    openGarage();
    slide("RearOffset", 0.1f);
    tap("Menu/BuyButton");
    tap("Menu/ResetButton");
    EXPECT_FLOAT_EQ(shown().rear.offset, 0.0f);
    EXPECT_FLOAT_EQ(shown().front.suspensionDistance, 0.2f);
    // Reset moved the vehicle and the slider to 0 but left the paid 0.1 stored, which is what back
    // returns to.
    EXPECT_FLOAT_EQ(tw.store->getFloat("Car_Coupe_RearOffset"), 0.1f);
    Object* slider = tw.scene().findByPath(std::string(panel) + "/Menu/RearOffset");
    EXPECT_FLOAT_EQ(slider->get<Slider>()->value(), 0.0f);
    tap("Menu/BackButton");
    EXPECT_FLOAT_EQ(shown().rear.offset, 0.1f);
    EXPECT_FALSE(shown().customizationMode);
}

} // namespace
} // namespace kerbside
