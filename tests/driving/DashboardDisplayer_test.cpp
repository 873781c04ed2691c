// The dashboard readout: texts and lamp colours from the dashboard inputs and the player's car,
// in the scene's speed unit, and nothing at all before there is a car.
#include "driving/DashboardDisplayer.h"

#include "driving/LampPicture.h"
#include "platform/render/texture.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/vehicle_settings.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

using D = DashboardDisplayer;

// A displayer with every label and lamp, its inputs set by hand (no car drives here).
struct Dash {
    // Members are initialised in this order and each needs the ones above it: the scene comes from
    // the world, the panel from the scene, the inputs and the displayer from the panel.
    TestWorld t;
    Scene& s = t.emptyScene();
    VehicleSettings& settings = s.createObject("VehicleSettings").add<VehicleSettings>();
    Object& panel = s.createObject("Dashboard");
    DashboardInputs& in = panel.add<DashboardInputs>();
    D& d = panel.add<D>();
    Vehicle* car = nullptr;

    Text& text(const char* name) { return s.createObject(name, &panel).add<Text>(); }
    Image& lamp(const char* name) { return s.createObject(name, &panel).add<Image>(); }

    // Without a car the labels and lamps are still wired up, but the scene has no active player
    // vehicle; that is the one difference the last displayer test relies on.
    explicit Dash(bool withCar = true) {
        d.RPMLabel = &text("Rpm");
        d.KMHLabel = &text("Speed");
        d.GearLabel = &text("Gear");
        d.fueltext = &text("Fuel");
        d.ABS = &lamp("ABS");
        d.ESP = &lamp("ESP");
        d.Park = &lamp("Park");
        d.Headlights = &lamp("Headlights");
        d.leftIndicator = &lamp("Left");
        d.rightIndicator = &lamp("Right");
        d.heatIndicator = &lamp("Heat");
        d.fuelIndicator = &lamp("LowFuel");
        d.rpmIndicator = &lamp("RevLimit");
        if (withCar) {
            car = &s.createObject("Car").add<Vehicle>();
            s.system<VehiclePackage>().setActivePlayerVehicle(car);
        }
    }
    // One frame with the inputs as set (the inputs would otherwise read the car).
    void show() {
        in.setEnabled(false);
        t.frames(1);
    }
};

TEST(DashboardDisplayer, SpeedInEitherUnitAndTheGear) {
    Dash f;
    // Drops to 100 in km/h; in miles 100.4 x 0.621 = 62.4, shown as 62.
    f.in.KMH = 100.4f;
    f.in.RPM = 2499.5f;
    f.show();
    EXPECT_EQ(f.d.KMHLabel->text, "100\nKMH");
    EXPECT_EQ(f.d.RPMLabel->text, "2500"); // halves away from zero
    // Changed between two frames of the same displayer, so the unit must be looked up again and
    // not kept from the first frame.
    f.settings.speedUnit = SpeedUnit::MilesPerHour;
    f.show();
    EXPECT_EQ(f.d.KMHLabel->text, "62\nMPH");

    // Neutral and a change in progress come before the direction, so the second row gives N
    // although it is in reverse. Reverse gives R whatever the gear; forward gears count from zero,
    // so gear 2 reads "3".
    struct Case {
        bool neutral, changing;
        int direction;
        float gear;
        const char* shown;
    } gears[] = {{true, false, 1, 2, "N"},
                 {false, true, -1, 0, "N"},
                 {false, false, -1, 0, "R"},
                 {false, false, 1, 2, "3"},
                 {false, false, 1, 0, "1"}};
    for (const Case& c : gears)
        EXPECT_EQ(D::gearText(c.neutral, c.changing, c.direction, c.gear), c.shown) << c.shown;
}

TEST(DashboardDisplayer, FuelTextAndWarningLamps) {
    // The text is tank / capacity as a percentage: 5 / 60 = 8.3 gives %8, 10 / 60 = 16.7 gives
    // %17, and 90 / 60 is held at %100. With no capacity the text is %0 yet the lamp stays dim, so
    // the lamp doesn't simply follow the number shown.
    struct Case {
        float tank, capacity;
        const char* text;
        glm::vec4 lowFuel;
    } cases[] = {{5, 60, "%8", D::red},
                 {10, 60, "%17", D::dimRed},
                 {5, 40, "%12", D::red}, // 12.5 to the even 12
                 {30, 0, "%0", D::dimRed},
                 {90, 60, "%100", D::dimRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new dashboard for each row, so no lamp colour or log line carries over from the row
        // before.
        Dash f;
        f.car->fuelTank = c.tank;
        f.car->fuelCapacity = c.capacity;
        f.show();
        EXPECT_EQ(f.d.fueltext->text, c.text);
        EXPECT_EQ(f.d.fuelIndicator->color, c.lowFuel);
        // A capacity of zero can't be divided by; the log has to name the car's object and say
        // what the gauge shows instead.
        if (c.capacity <= 0) {
            EXPECT_TRUE(f.t.log.contains("Car"));
            EXPECT_TRUE(f.t.log.contains("the gauge shows %0"));
        }
    }

    // Heat is set on the car itself, the other lamps through the inputs. ESP is left unset to
    // check the off colour: white there, but dim red for the rev limit lamp.
    Dash f;
    f.car->engineHeat = 100.0f;
    f.in.ABS = true;
    f.in.Park = true;
    f.in.Headlights = true;
    f.show();
    EXPECT_EQ(f.d.heatIndicator->color, D::red);
    EXPECT_EQ(f.d.ABS->color, D::yellow);
    EXPECT_EQ(f.d.ESP->color, D::white);
    EXPECT_EQ(f.d.Park->color, D::red);
    EXPECT_EQ(f.d.Headlights->color, D::green);
    EXPECT_EQ(f.d.rpmIndicator->color, D::dimRed); // a car at rest is far from the limit
}

TEST(DashboardDisplayer, IndicatorLampsAndAnUnknownState) {
    Dash f;
    // State 1 lights the right lamp, 2 the left and 3 both. The rows share one dashboard and their
    // order matters: 7 expects both lit only because 3 came just before it.
    struct Case {
        int state;
        glm::vec4 left, right;
    } cases[] = {{0, D::dimAmber, D::dimAmber},
                 {1, D::dimAmber, D::amber},
                 {2, D::amber, D::dimAmber},
                 {3, D::amber, D::amber},
                 {7, D::amber, D::amber}}; // unknown: left as the last state had them
    for (const Case& c : cases) {
        f.in.indicatorsOn = c.state;
        f.show();
        EXPECT_EQ(f.d.leftIndicator->color, c.left) << c.state;
        EXPECT_EQ(f.d.rightIndicator->color, c.right) << c.state;
    }
}

// A lamp with a lit picture keeps its tint and shows the white picture only in a lit colour,
// so white (off) and the dimmed colours stay on the dark picture.
TEST(DashboardDisplayer, LampsSwapToTheirLitPictureInALitColour) {
    Dash f;
    Texture dark, bright;
    f.d.Park->texture = &dark;
    // The lamp's own texture serves as the dark picture; the component adds just the lit one.
    f.d.Park->object().add<LampPicture>().lit = &bright;
    f.d.leftIndicator->texture = &dark;
    f.d.leftIndicator->object().add<LampPicture>().lit = &bright;
    // On, off and on again: the middle step shows that the dark picture is restored after a swap,
    // the last that the swap can be repeated. The two lamps differ when off, Park turning white
    // and the indicator dim amber, and both must go dark.
    for (bool on : {true, false, true}) {
        f.in.Park = on;
        f.in.indicatorsOn = on ? 2 : 0;
        f.show();
        EXPECT_EQ(f.d.Park->color, on ? D::red : D::white);
        EXPECT_EQ(f.d.Park->texture, on ? &bright : &dark) << on;
        EXPECT_EQ(f.d.leftIndicator->texture, on ? &bright : &dark) << on;
    }
    for (glm::vec4 c : {D::yellow, D::red, D::green, D::amber})
        EXPECT_TRUE(LampPicture::isLit(c));
    for (glm::vec4 c : {D::white, D::dimRed, D::dimAmber})
        EXPECT_FALSE(LampPicture::isLit(c));
}

TEST(DashboardDisplayer, NoActiveVehicleChangesNothingAndNoInputsSwitchesItOff) {
    Dash f(false);
    // A marker text: had the displayer run its update, the 50 set below would have replaced it.
    f.d.KMHLabel->text = "before";
    f.in.KMH = 50.0f;
    f.show();
    EXPECT_EQ(f.d.KMHLabel->text, "before");
    // The colour and the empty text are what a new lamp and label start with, since the fixture
    // sets neither.
    EXPECT_EQ(f.d.ABS->color, glm::vec4(1.0f));
    EXPECT_EQ(f.d.fueltext->text, "");

    // Here the displayer sits on an object without inputs, so one frame is enough for it to log
    // the lack and disable itself.
    TestWorld t;
    Scene& s = t.emptyScene();
    auto& lone = s.createObject("Dash").add<D>();
    t.frames(1);
    EXPECT_FALSE(lone.enabled());
    EXPECT_TRUE(t.log.contains("no DashboardInputs"));
}

TEST(DashboardInputs, ReadsTheDrivingCar) {
    Dash f;
    f.car->headlightsOn = true;
    f.car->indicator = Indicator::Left;
    // Speed, engine speed and gear, the gear counted with 0 as neutral, 1 and up as forward and -1
    // as reverse. Forward gear 3 is therefore read as 2, the value gearText turns back into "3".
    f.car->reportMotion(-42.0f, 3000.0f, 3);
    // Read directly with no frame run in between, so the values checked are the ones just
    // reported.
    f.in.read();
    EXPECT_TRUE(f.in.hasVehicle);
    EXPECT_EQ(f.in.KMH, 42.0f); // a magnitude
    EXPECT_EQ(f.in.RPM, 3000.0f);
    EXPECT_EQ(f.in.Gear, 2.0f); // zero-based
    EXPECT_FALSE(f.in.NGear);
    EXPECT_TRUE(f.in.Headlights);
    // Left is 2, the state that lights the left lamp in the indicator test.
    EXPECT_EQ(f.in.indicatorsOn, 2);
    f.car->reportMotion(5.0f, 900.0f, -1);
    f.in.read();
    EXPECT_EQ(f.in.direction, -1);
    // Reverse shows in the direction alone; the gear is 0, not -1.
    EXPECT_EQ(f.in.Gear, 0.0f);
    f.car->reportMotion(0.0f, 0.0f, 0);
    f.in.read();
    EXPECT_TRUE(f.in.NGear);
}

} // namespace
} // namespace kerbside::test
