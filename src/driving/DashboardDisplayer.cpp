/*
 * Copies the driving state onto the dashboard's labels, lamps and dials late in each frame.
 * onCreate takes the DashboardInputs from the same object and switches the component off if there
 * is none. onLateFrame combines those inputs with the active player vehicle and writes nothing
 * until it has both. The small set helpers skip a null widget, so a scene can wire up only part of
 * the dashboard.
 */
#include "driving/DashboardDisplayer.h"

#include "driving/LampPicture.h"
#include "driving/fuel_level.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

void setText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

// The tint is also passed to a LampPicture on the lamp's object, if there is one, which picks the
// matching texture. A colour written straight to the image would leave that texture behind.
void setColor(Image* lamp, const glm::vec4& color) {
    if (!lamp) return;
    lamp->color = color;
    if (auto* picture = lamp->object().get<LampPicture>()) picture->follow(*lamp, color);
}

void setFill(Image* dial, float share) {
    // The finite test has to come before the clamp, because std::clamp hands NaN straight back. A
    // share of 1.3 fills the dial, while NaN or infinity empties it.
    if (dial) dial->fillAmount = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

} // namespace

void DashboardDisplayer::describe(TypeBuilder<DashboardDisplayer>& t) {
    t.field("inputs", &DashboardDisplayer::inputs);
    t.field("RPMLabel", &DashboardDisplayer::RPMLabel);
    t.field("KMHLabel", &DashboardDisplayer::KMHLabel);
    t.field("GearLabel", &DashboardDisplayer::GearLabel);
    t.field("fueltext", &DashboardDisplayer::fueltext);
    t.field("ABS", &DashboardDisplayer::ABS);
    t.field("ESP", &DashboardDisplayer::ESP);
    t.field("Park", &DashboardDisplayer::Park);
    t.field("Headlights", &DashboardDisplayer::Headlights);
    t.field("leftIndicator", &DashboardDisplayer::leftIndicator);
    t.field("rightIndicator", &DashboardDisplayer::rightIndicator);
    t.field("heatIndicator", &DashboardDisplayer::heatIndicator);
    t.field("fuelIndicator", &DashboardDisplayer::fuelIndicator);
    t.field("rpmIndicator", &DashboardDisplayer::rpmIndicator);
    t.field("rpmDial", &DashboardDisplayer::rpmDial);
    t.field("speedDial", &DashboardDisplayer::speedDial);
    t.field("fuelGauge", &DashboardDisplayer::fuelGauge);
    t.field("dialTopSpeed", &DashboardDisplayer::dialTopSpeed);
}

std::string DashboardDisplayer::wholeNumber(float value) {
    if (!std::isfinite(value)) return "0";
    // Held well inside a long, so no float-to-int cast can overflow.
    double v = std::clamp(static_cast<double>(value), -1e9, 1e9);
    // lround takes halves away from zero, so 2.5 gives "3" and -2.5 gives "-3". Going through an
    // integer also means -0.4 reads "0" and not "-0".
    return std::to_string(std::lround(v));
}

std::string DashboardDisplayer::gearText(bool neutral, bool changing, int direction, float gear) {
    if (neutral || changing) return "N";
    // Gears count from 0 in the inputs, so gear 0 going forwards shows "1". Any direction other
    // than 1 falls through to "R", which is why neutral and a running change are tested first.
    if (direction == 1) return wholeNumber(gear + 1.0f);
    return "R";
}

void DashboardDisplayer::onCreate() {
    // A value already in `inputs` is replaced: only the component on this very object counts.
    inputs = object().get<DashboardInputs>();
    if (!inputs) {
        logging::warning(object().path() +
                         ": DashboardDisplayer has no DashboardInputs on its object; the "
                         "dashboard stays as it is");
        setEnabled(false);
    }
}

void DashboardDisplayer::onLateFrame() {
    DashboardInputs* in = inputs;
    if (!in) return;
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    if (!car) return; // before the car is spawned nothing changes

    setText(RPMLabel, wholeNumber(in->RPM));
    bool miles = package->speedUnit() == SpeedUnit::MilesPerHour;
    // Only the label is converted: 100 km/h reads 62 in miles. The speed dial further down keeps
    // using the km/h value.
    float speed = miles ? in->KMH * 0.62f : in->KMH;
    setText(KMHLabel, wholeNumber(speed) + (miles ? "\nMPH" : "\nKMH"));
    setText(GearLabel, gearText(in->NGear, in->changingGear, in->direction, in->Gear));
    showFuel(*car);

    setColor(ABS, in->ABS ? yellow : white);
    setColor(ESP, in->ESP ? yellow : white);
    setColor(Park, in->Park ? red : white);
    setColor(Headlights, in->Headlights ? green : white);
    showLamps(*car);

    // The two lamps are handled as a pair: with either one missing, the other is not touched.
    if (leftIndicator && rightIndicator) {
        switch (in->indicatorsOn) {
        case static_cast<int>(Indicator::Off):
            setColor(leftIndicator, dimAmber);
            setColor(rightIndicator, dimAmber);
            break;
        case static_cast<int>(Indicator::Right):
            setColor(leftIndicator, dimAmber);
            setColor(rightIndicator, amber);
            break;
        case static_cast<int>(Indicator::Left):
            setColor(leftIndicator, amber);
            setColor(rightIndicator, dimAmber);
            break;
        case static_cast<int>(Indicator::All):
            setColor(leftIndicator, amber);
            setColor(rightIndicator, amber);
            break;
        default: // a state the dashboard does not know leaves both lamps as they are
            break;
        }
    }

    float maxRpm = car->maxEngineRpm();
    // The test for a positive maximum keeps the division away from zero. At 3500 of 7000 rpm the
    // dial is half full.
    setFill(rpmDial, maxRpm > 0.0f ? in->RPM / maxRpm : 0.0f);
    // Both sides are in km/h, so with the default top speed of 260 a car at 130 fills half the
    // dial in either unit.
    setFill(speedDial, dialTopSpeed > 0.0f ? in->KMH / dialTopSpeed : 0.0f);
}

void DashboardDisplayer::showFuel(const Vehicle& car) {
    // Only the last car warned about is remembered. This keeps the message from repeating every
    // frame, yet another car without capacity is still reported.
    if (!hasTankCapacity(car.fuelCapacity) && warnedCar_.get() != &car) {
        // The reference holds a non-const Vehicle, hence the cast; it is used here only to compare
        // identity.
        warnedCar_ = const_cast<Vehicle*>(&car);
        logging::warning(object().path() + ": DashboardDisplayer: the car \"" +
                         car.object().path() + "\" has a tank capacity of " +
                         std::to_string(car.fuelCapacity) + "; the gauge shows %0");
    }
    // Text and gauge share one whole percentage so they cannot disagree: 37 gives "%37" and a fill
    // of 0.37.
    int percent = tankPercent(car.fuelTank, car.fuelCapacity);
    setText(fueltext, "%" + std::to_string(percent));
    setFill(fuelGauge, static_cast<float>(percent) / 100.0f);
}

void DashboardDisplayer::showLamps(const Vehicle& car) {
    setColor(heatIndicator, car.engineHeat >= 100.0f ? red : dimRed);
    // This compares the amount in the tank, not the percentage: 8 left in a tank of 16 lights the
    // lamp although it is half full.
    setColor(fuelIndicator, car.fuelTank < 10.0f ? red : dimRed);
    // The lamp lights within 500 rpm of the limit, so from 6500 on an engine that reaches 7000.
    setColor(rpmIndicator, car.engineRpm() >= car.maxEngineRpm() - 500.0f ? red : dimRed);
}

} // namespace kerbside
