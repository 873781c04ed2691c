/*
 * Carries a car's values between its fields, its wheels and its CarPhysics. Stance values live in
 * the two axle structs and are copied onto the Wheel components, while the stance getters read
 * back from the left wheels. Each physics step picks one source of driving input, stores it in
 * input_ and hands it to the physics; the lamp readouts are worked out from that same stored
 * input. CarPhysics exists from the first enable until destruction, so code that uses it has to
 * cope with a null pointer outside that span.
 */
#include "platform/vehicle/vehicle.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/car_driver.h"
#include "platform/vehicle/car_physics.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"
#include "platform/world/world.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace kerbside {

void AxleStance::describe(TypeBuilder<AxleStance>& t) {
    t.field("camber", &AxleStance::camber);
    t.field("offset", &AxleStance::offset);
    t.field("suspensionDistance", &AxleStance::suspensionDistance);
    t.field("spring", &AxleStance::spring);
    t.field("damper", &AxleStance::damper);
}

// Defined here and not in the header because CarPhysics is only forward declared there, and
// unique_ptr needs the complete type to delete it.
Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

// Before the first enable and after destruction there is no physics to ask, so 6800 stands in and
// callers always get a usable rev range.
float Vehicle::maxEngineRpm() const {
    return physics_ ? physics_->maxRpm() : 6800.0f;
}
bool Vehicle::changingGear() const {
    return physics_ && physics_->changingGear();
}
bool Vehicle::revLimiting() const {
    return physics_ && physics_->revLimiting();
}

void Vehicle::ToggleIndicator(int which) {
    // The range is checked before the cast, so a number outside the enum leaves both the indicator
    // and its blink phase alone.
    if (which < int(Indicator::Off) || which > int(Indicator::All)) return;
    // With All lit, a second All gives Off, while a different choice replaces All directly without
    // passing through Off.
    indicator = indicator == Indicator(which) ? Indicator::Off : Indicator(which);
    blinkTime_ = 0.0f; // a new choice starts lit
}

bool Vehicle::braking() const {
    // The 0.05 threshold ignores a pedal that is barely touched: 0.04 reads as not braking, 0.06
    // as braking. A car being customised never shows brake lamps.
    return (reversing() ? input_.throttle : input_.brake) > 0.05f && !customizationMode;
}

bool Vehicle::indicatorBlinkOn() const {
    if (indicator == Indicator::Off) return false;
    // One cycle is 0.7 s, lit for its first half. A blinkTime_ of 0.2 is lit, 0.5 is dark, and 0.8
    // wraps to 0.1 and is lit again.
    return std::fmod(blinkTime_, 2.0f * blinkSeconds) < blinkSeconds;
}

LampStates Vehicle::lampStates() const {
    return lampStatesOf(headlightsOn, braking(), reversing(), indicator, indicatorBlinkOn());
}

float Vehicle::steerAngle() const {
    return physics_ ? physics_->steerAngle() : 0.0f;
}
float Vehicle::steerLockAt(float kmh) {
    return CarPhysics::steerLock(kmh);
}

// Axle and side are compared as booleans, so a wheel that isn't Front counts as rear and one that
// isn't Left counts as right. The first match wins if several wheels share a corner.
Wheel* Vehicle::wheelAt(bool frontAxle, bool leftSide) const {
    for (Wheel* w : object().getAllInChildren<Wheel>(true))
        if ((w->axle == Axle::Front) == frontAxle && (w->side == Side::Left) == leftSide) return w;
    return nullptr;
}

// Copies both axles whole, so a value written straight onto a Wheel lasts only until the next
// stance setter or enable. Lasting changes belong in front and rear.
void Vehicle::applyStanceToWheels() {
    for (Wheel* w : object().getAllInChildren<Wheel>(true)) {
        const AxleStance& s = w->axle == Axle::Front ? front : rear;
        w->camber = s.camber;
        w->offset = s.offset;
        w->suspensionDistance = s.suspensionDistance;
        w->spring = s.spring;
        w->damper = s.damper;
    }
}

// The setters store into the axle struct first and then push it out; in the other order the wheels
// would receive the old value.
void Vehicle::setFrontCamber(float v) {
    front.camber = v;
    applyStanceToWheels();
}
void Vehicle::setRearCamber(float v) {
    rear.camber = v;
    applyStanceToWheels();
}
void Vehicle::setFrontOffset(float v) {
    front.offset = v;
    applyStanceToWheels();
}
void Vehicle::setRearOffset(float v) {
    rear.offset = v;
    applyStanceToWheels();
}
void Vehicle::setFrontSuspensionDistance(float v) {
    front.suspensionDistance = v;
    applyStanceToWheels();
}
void Vehicle::setRearSuspensionDistance(float v) {
    rear.suspensionDistance = v;
    applyStanceToWheels();
}
void Vehicle::setFrontSpring(float v) {
    front.spring = v;
    applyStanceToWheels();
}
void Vehicle::setRearSpring(float v) {
    rear.spring = v;
    applyStanceToWheels();
}
void Vehicle::setFrontDamper(float v) {
    front.damper = v;
    applyStanceToWheels();
}
void Vehicle::setRearDamper(float v) {
    rear.damper = v;
    applyStanceToWheels();
}

// Reads the wheel, so the getters report what is really on the car even if it was set on the Wheel
// directly. The axle struct answers only when that corner has no wheel.
float Vehicle::frontCamber() const {
    const Wheel* w = wheelAt(true, true);
    return w ? w->camber : front.camber;
}
float Vehicle::rearCamber() const {
    const Wheel* w = wheelAt(false, true);
    return w ? w->camber : rear.camber;
}
float Vehicle::frontOffset() const {
    const Wheel* w = wheelAt(true, true);
    return w ? w->offset : front.offset;
}
float Vehicle::rearOffset() const {
    const Wheel* w = wheelAt(false, true);
    return w ? w->offset : rear.offset;
}
float Vehicle::frontSuspensionDistance() const {
    const Wheel* w = wheelAt(true, true);
    return w ? w->suspensionDistance : front.suspensionDistance;
}
float Vehicle::rearSuspensionDistance() const {
    const Wheel* w = wheelAt(false, true);
    return w ? w->suspensionDistance : rear.suspensionDistance;
}
float Vehicle::frontSpring() const {
    const Wheel* w = wheelAt(true, true);
    return w ? w->spring : front.spring;
}
float Vehicle::rearSpring() const {
    const Wheel* w = wheelAt(false, true);
    return w ? w->spring : rear.spring;
}
float Vehicle::frontDamper() const {
    const Wheel* w = wheelAt(true, true);
    return w ? w->damper : front.damper;
}
float Vehicle::rearDamper() const {
    const Wheel* w = wheelAt(false, true);
    return w ? w->damper : rear.damper;
}

void Vehicle::onEnable() {
    // The stance goes onto the wheels before the physics is built, so CarPhysics never starts from
    // wheels that still hold other values.
    applyStanceToWheels();
    // Built once and kept: a disable only detaches it, and a later enable finds the same object,
    // which onPhysicsStep and onFrame attach again.
    if (!physics_) physics_ = std::make_unique<CarPhysics>(*this);
}

void Vehicle::onDisable() {
    if (physics_) physics_->detach();
}

void Vehicle::onDestroy() {
    physics_.reset();
}

// The blink clock runs ahead of the physics check, so the indicators keep flashing on a car whose
// physics cannot attach.
void Vehicle::onPhysicsStep() {
    // Held inside one blink so a long drive does not wear the float down.
    blinkTime_ = indicator == Indicator::Off
                     ? 0.0f
                     : std::fmod(blinkTime_ + world().time().fixedDeltaTime, 2.0f * blinkSeconds);
    // attach() is called on every step and its result decides whether to go on. When it fails,
    // input_ keeps the values of the last completed step.
    if (!physics_ || !physics_->attach()) return;
    // Cleared first so that a car with neither canControl nor an enabled driver coasts with no
    // input instead of repeating its last one.
    input_ = {};
    if (canControl) {
        auto* package = scene().findSystem<VehiclePackage>();
        if (package && package->activePlayerVehicle() == this)
            input_ = world().platform().input.driving();
        else
            input_ = controlInput;
    } else if (CarDriver* driver = enabledDriver()) {
        // A computer driver is asked only while canControl is off, so handing the car to the
        // player silences it without removing the component.
        input_ = driver->driveInput(*this, world().time().fixedDeltaTime);
    }
    physics_->step(world().time().fixedDeltaTime, input_);
}

// CarDriver is an interface beside Component, so the cast crosses over to the Component side to
// read the enabled state. Only this object is searched, not its children, and the first enabled
// driver wins.
CarDriver* Vehicle::enabledDriver() const {
    for (CarDriver* d : object().getAll<CarDriver>())
        if (auto* c = dynamic_cast<Component*>(d); c && c->enabled()) return d;
    return nullptr;
}

// Wheels are placed per drawn frame, apart from the physics step, and only while the physics is
// attached.
void Vehicle::onFrame() {
    if (!physics_ || !physics_->attach()) return;
    physics_->placeWheels();
}

// These strings are the keys a car template uses, and VehiclePackage::templateCar reads templates
// through the same table, so renaming one means changing the template files too.
void Vehicle::describe(TypeBuilder<Vehicle>& t) {
    t.field("playerVehicle", &Vehicle::playerVehicle);
    t.field("canControl", &Vehicle::canControl);
    t.field("engineRunning", &Vehicle::engineRunning);
    t.field("maxEngineTorque", &Vehicle::maxEngineTorque);
    t.field("maxSpeed", &Vehicle::maxSpeed);
    t.field("maxBrakeTorque", &Vehicle::maxBrakeTorque);
    t.field("mass", &Vehicle::mass);
    t.field("front", &Vehicle::front);
    t.field("rear", &Vehicle::rear);
    t.field("customizationMode", &Vehicle::customizationMode);
    t.field("fuelTank", &Vehicle::fuelTank);
    t.field("fuelCapacity", &Vehicle::fuelCapacity);
    t.field("fuelConsumption", &Vehicle::fuelConsumption);
    t.field("engineHeat", &Vehicle::engineHeat);
    t.field("headlightsOn", &Vehicle::headlightsOn);
    t.field("espEnabled", &Vehicle::espEnabled);
    t.method("SetCustomizationMode", &Vehicle::setCustomizationMode);
    t.method("LogValues", &Vehicle::LogValues);
    t.method("ToggleHeadlights", &Vehicle::ToggleHeadlights);
    t.method("ToggleIndicator", &Vehicle::ToggleIndicator);
}

void Vehicle::LogValues() {
    std::ostringstream line;
    line.imbue(std::locale::classic()); // a decimal point whatever the user's locale
    // Prints the axle structs, not the wheels, so a value changed directly on a Wheel does not
    // show up here.
    auto axle = [&line](const char* which, const AxleStance& a) {
        line << " " << which << " camber " << a.camber << " offset " << a.offset
             << " suspensionDistance " << a.suspensionDistance << " spring " << a.spring
             << " damper " << a.damper;
    };
    line << object().name() << ": maxEngineTorque " << maxEngineTorque << " maxSpeed " << maxSpeed
         << " maxBrakeTorque " << maxBrakeTorque << ";";
    axle("front", front);
    line << ";";
    axle("rear", rear);
    logging::info(line.str());
}

} // namespace kerbside
