#include "presentation/PartViews.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"
#include "presentation/SmoothOrbitCam.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

// The signed turn from `from` to `to` the short way round, in (-180, 180].
float shortTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Orbit speed at or above which the player is turning the camera himself.
constexpr float playerTurning = 0.05f;

} // namespace

void PartViews::describe(TypeBuilder<PartViews>& t) {
    t.field("views", &PartViews::views);
    t.field("glideRate", &PartViews::glideRate);
    t.method("ShowView", &PartViews::ShowView);
    t.readout("gliding", [](const PartViews& v) { return v.gliding_; });
}

void PartViews::onStart() {
    camera_ = scene().findFirst<SmoothOrbitCam>();
    if (!camera_)
        logging::warning("PartViews on \"" + object().path() +
                         "\": no SmoothOrbitCam in the scene; views are not shown");
}

void PartViews::ShowView(int index) {
    if (index < 0 || index >= static_cast<int>(views.size())) {
        logging::warning("PartViews on \"" + object().path() + "\": no view " +
                         std::to_string(index) + " (views holds " + std::to_string(views.size()) +
                         ")");
        return;
    }
    goal_ = views[static_cast<std::size_t>(index)];
    gliding_ = camera_.get() != nullptr;
    // The orbit camera's own turn is stopped, so the view is not carried past.
    if (SmoothOrbitCam* cam = camera_.get()) cam->velocityX = cam->velocityY = 0.0f;
}

void PartViews::onPhysicsStep() {
    SmoothOrbitCam* cam = camera_.get();
    if (!cam) return;
    const float k = std::clamp(glideRate * world().time().fixedDeltaTime, 0.0f, 1.0f);
    // Back in the showroom pose the lens shift of a view is let go again.
    if (cam->isgarage) {
        cam->velocityPanX -= cam->velocityPanX * k;
        cam->velocityPanY -= cam->velocityPanY * k;
    }
    if (!gliding_) return;
    // Menu focus has a pose of its own; a player's drag takes over.
    if (cam->isgarage || std::abs(cam->velocityX) > playerTurning ||
        std::abs(cam->velocityY) > playerTurning) {
        gliding_ = false;
        return;
    }
    const float turn = shortTurn(cam->rotationYAxis, goal_.x);
    float yaw = cam->rotationYAxis + turn * k;
    if (yaw >= 360.0f) yaw -= 360.0f;
    if (yaw < 0.0f) yaw += 360.0f;
    cam->rotationYAxis = yaw;
    cam->rotationXAxis += (goal_.y - cam->rotationXAxis) * k;
    const float distance = std::clamp(goal_.z, cam->distanceMin, cam->distanceMax);
    cam->distance += (distance - cam->distance) * k;
    // The lens sits at velocityPan * distance / -10 (the camera's pan rule).
    const float pan = cam->distance > 0.0f ? -10.0f * goal_.w / cam->distance : 0.0f;
    cam->velocityPanX += (pan - cam->velocityPanX) * k;
    cam->velocityPanY += (0.0f - cam->velocityPanY) * k;
    const bool there = std::abs(shortTurn(cam->rotationYAxis, goal_.x)) < 0.05f &&
                       std::abs(cam->rotationXAxis - goal_.y) < 0.05f &&
                       std::abs(cam->distance - distance) < 0.005f;
    if (there) {
        cam->rotationYAxis = std::fmod(goal_.x + 360.0f, 360.0f);
        cam->rotationXAxis = goal_.y;
        gliding_ = false;
    }
}

} // namespace kerbside
