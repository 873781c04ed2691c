/*
 * Advances a timer by the frame's delta time, turns it into a sine wave and writes the mapped
 * result to the material fetched in onStart. With no material or no usable period, step reports it
 * and returns, leaving timer and mappedValue as they were.
 */
#include "presentation/FoamController.h"

#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

void FoamController::describe(TypeBuilder<FoamController>& t) {
    t.field("oscillationPeriod", &FoamController::oscillationPeriod);
    t.field("minValue", &FoamController::minValue);
    t.field("maxValue", &FoamController::maxValue);
    t.readout("mappedValue", [](const FoamController& f) { return f.mappedValue; });
}

void FoamController::onStart() {
    if (auto* renderer = object().get<MeshRenderer>()) material = renderer->sharedMaterial();
}

void FoamController::onFrame() {
    step(world().time().deltaTime);
}

void FoamController::step(float dt) {
    if (!material) {
        missing_.report(*this, "water material on its renderer", "the foam does not move");
        return;
    }
    // Written as a negated test so that NaN is refused too; a zero period would turn timer into
    // NaN, which would then persist.
    if (!(oscillationPeriod > 0.0f) || !std::isfinite(oscillationPeriod)) {
        missing_.report(*this, "positive oscillationPeriod",
                        "the foam holds its place (the period is " +
                            std::to_string(oscillationPeriod) + ")");
        return;
    }
    // Kept within one period, so a long drive never loses precision.
    timer = std::fmod(timer + dt, oscillationPeriod);
    oscillationValue = std::sin(glm::two_pi<float>() * timer / oscillationPeriod);
    // Maps the sine from -1..1 to minValue..maxValue: with a period of 4 and limits -1 and 1,
    // timer 1 gives 1 and timer 3 gives -1.
    mappedValue =
        minValue + (maxValue - minValue) * std::clamp((oscillationValue + 1.0f) * 0.5f, 0.0f, 1.0f);
    material->setFloat("_FoamDir", mappedValue);
}

} // namespace kerbside
