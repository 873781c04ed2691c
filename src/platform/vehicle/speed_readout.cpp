/*
 * Rounds the active player vehicle's speed to a whole number each frame and rewrites the Text on
 * the same object when that number changes.
 */
#include "platform/vehicle/speed_readout.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void SpeedReadout::describe(TypeBuilder<SpeedReadout>& t) {
    t.field("unit", &SpeedReadout::unit);
}

void SpeedReadout::onCreate() {
    text_ = object().get<Text>();
    if (!text_) logging::warning(object().path() + ": SpeedReadout has no Text on its object");
}

void SpeedReadout::onFrame() {
    if (!text_) return;
    Vehicle* car = scene().system<VehiclePackage>().activePlayerVehicle();
    float speed = car ? std::abs(car->speedKmh()) : 0.0f;
    // lround has no usable result for NaN or infinity, so those show 0. A speed of -42.6 shows 43.
    long whole = std::isfinite(speed) ? std::lround(std::min(speed, 9999.0f)) : 0;
    if (whole == shown_) return; // the label only changes when the number does
    // Starts at -1, which no speed gives, so the first frame writes the label.
    shown_ = whole;
    text_->text = std::to_string(whole) + " " + unit;
}

} // namespace kerbside
