#include "driving/RaceDriver.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerbside {

namespace {

constexpr float noLimit = std::numeric_limits<float>::max();
// Below this forward speed (m/s) the driver leaves the brake pedal alone: the car controller
// takes the pedal near a standstill as a wish to reverse.
constexpr float brakeAbove = 2.0f;

glm::vec2 ground(glm::vec3 p) {
    return {p.x, p.z};
}

// The steering lock of the car controller: full at a standstill, narrow at speed.
float steeringLock(float kmh) {
    return glm::radians(35.0f - 28.0f * std::clamp(kmh / 150.0f, 0.0f, 1.0f));
}

} // namespace

void RaceDriver::describe(TypeBuilder<RaceDriver>& t) {
    t.field("route", &RaceDriver::route);
    t.field("closedLoop", &RaceDriver::closedLoop);
    t.field("laps", &RaceDriver::laps);
    t.field("runOut", &RaceDriver::runOut);
    t.field("pace", &RaceDriver::pace);
    t.field("topSpeed", &RaceDriver::topSpeed);
    t.field("cornerGrip", &RaceDriver::cornerGrip);
    t.field("braking", &RaceDriver::braking);
    t.field("lookAhead", &RaceDriver::lookAhead);
    t.field("lookAheadTime", &RaceDriver::lookAheadTime);
    t.field("wheelbase", &RaceDriver::wheelbase);
    t.field("stuckSeconds", &RaceDriver::stuckSeconds);
    t.field("reverseSeconds", &RaceDriver::reverseSeconds);
    t.field("floorHeight", &RaceDriver::floorHeight);
    t.field("offRouteMetres", &RaceDriver::offRouteMetres);
    t.field("noHeadwaySeconds", &RaceDriver::noHeadwaySeconds);
    t.field("upsetSeconds", &RaceDriver::upsetSeconds);
}

void RaceDriver::onStart() {
    layOut();
    if (path_.size() < 2)
        logging::error(object().path() + " (RaceDriver): the route has fewer than two points; "
                                         "the car stays where it is");
}

void RaceDriver::layOut() {
    path_.clear();
    const auto& pts = route.points;
    const int rounds = closedLoop ? std::clamp(laps, 1, 1000) : 1;
    for (int lap = 0; lap < rounds; ++lap)
        for (const glm::vec3& p : pts)
            if (path_.empty() || glm::distance(path_.back(), ground(p)) > 1e-3f)
                path_.push_back(ground(p));
    if (closedLoop && !path_.empty() && glm::distance(path_.back(), ground(pts.front())) > 1e-3f)
        path_.push_back(ground(pts.front()));
    along_.assign(path_.size(), 0.0f);
    for (std::size_t i = 1; i < path_.size(); ++i)
        along_[i] = along_[i - 1] + glm::distance(path_[i - 1], path_[i]);

    // The run-out past the finish, so the cars cross it at speed and stop after it.
    const float extra = std::clamp(runOut, 0.0f, 1000.0f);
    if (path_.size() >= 2 && extra > 0.0f) {
        const float end = along_.back() + extra;
        if (closedLoop) {
            for (std::size_t i = 1; along_.back() < end && i <= pts.size() * 4; ++i) {
                glm::vec2 p = ground(pts[i % pts.size()]);
                float step = glm::distance(path_.back(), p);
                if (step < 1e-3f) continue;
                path_.push_back(p);
                along_.push_back(along_.back() + step);
            }
        } else {
            glm::vec2 dir = glm::normalize(path_.back() - path_[path_.size() - 2]);
            path_.push_back(path_.back() + dir * extra);
            along_.push_back(end);
        }
    }

    // The corner at each inner point: the radius of the arc that fits its two legs, and the
    // speed that radius allows.
    cornerSpeed_.assign(path_.size(), noLimit);
    for (std::size_t i = 1; i + 1 < path_.size(); ++i) {
        glm::vec2 in = path_[i] - path_[i - 1], out = path_[i + 1] - path_[i];
        float li = glm::length(in), lo = glm::length(out);
        if (li < 1e-3f || lo < 1e-3f) continue;
        float turn = std::acos(std::clamp(glm::dot(in, out) / (li * lo), -1.0f, 1.0f));
        if (turn < 1e-3f) continue;
        float radius = 0.5f * std::min(li, lo) / std::tan(0.5f * std::min(turn, 3.0f));
        cornerSpeed_[i] = std::sqrt(std::max(cornerGrip, 0.1f) * radius);
    }
    segment_ = 0;
    progress_ = 0.0f;
    finished_ = path_.size() < 2;
}

void RaceDriver::advance(glm::vec2 at) {
    // Move on to the next leg once the car is past the end of this one, or nearer the next.
    auto legT = [&](std::size_t i) {
        glm::vec2 a = path_[i], ab = path_[i + 1] - path_[i];
        return glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f);
    };
    auto legDistance = [&](std::size_t i) {
        float t = std::clamp(legT(i), 0.0f, 1.0f);
        return glm::distance(at, path_[i] + t * (path_[i + 1] - path_[i]));
    };
    while (segment_ + 2 < path_.size() &&
           (legT(segment_) >= 1.0f || legDistance(segment_ + 1) < legDistance(segment_)))
        ++segment_;
    float t = std::clamp(legT(segment_), 0.0f, 1.0f);
    progress_ =
        std::max(progress_, along_[segment_] + t * (along_[segment_ + 1] - along_[segment_]));
    // It plans to stop two metres short of the end, so that close counts as there.
    if (along_.back() - progress_ < 3.0f) finished_ = true;
}

glm::vec2 RaceDriver::pointAt(float distance) const {
    if (distance >= along_.back()) {
        // Past the end: straight on along the last leg.
        glm::vec2 dir = glm::normalize(path_.back() - path_[path_.size() - 2]);
        return path_.back() + dir * (distance - along_.back());
    }
    std::size_t i = segment_;
    while (i + 2 < path_.size() && along_[i + 1] < distance)
        ++i;
    float len = along_[i + 1] - along_[i];
    float t = len > 0.0f ? (distance - along_[i]) / len : 0.0f;
    return path_[i] + std::clamp(t, 0.0f, 1.0f) * (path_[i + 1] - path_[i]);
}

float RaceDriver::speedLimitAhead(float speed) const {
    // Every corner within braking reach, and the stop at the end, caps the speed now.
    const float decel = std::max(braking, 0.1f);
    const float horizon = speed * speed / (2.0f * decel) + 40.0f;
    float limit = noLimit;
    for (std::size_t k = segment_ + 1; k < path_.size(); ++k) {
        float d = along_[k] - progress_;
        if (d > horizon) break;
        if (k + 1 < path_.size() && cornerSpeed_[k] == noLimit) continue;
        float corner = k + 1 == path_.size() ? 0.0f : cornerSpeed_[k] * safePace();
        limit =
            std::min(limit, std::sqrt(corner * corner + 2.0f * decel * std::max(d - 2.0f, 0.0f)));
    }
    return limit;
}

bool RaceDriver::carAhead(const Vehicle& self, float& gap, float& side) {
    if (--lookupIn_ <= 0) {
        // Cars come and go rarely; a look every two seconds or so is enough.
        others_.clear();
        for (Vehicle* v : scene().findAll<Vehicle>())
            if (v != &self) others_.emplace_back(&v->object());
        lookupIn_ = 120;
    }
    const Transform& pose = self.object().transform();
    const glm::quat toLocal = glm::inverse(pose.rotation());
    const glm::vec3 at = pose.position();
    bool found = false;
    for (Object* other : others_) {
        if (!other || !other->activeInHierarchy()) continue;
        glm::vec3 local = toLocal * (other->transform().position() - at);
        if (local.z < 1.0f || local.z > 35.0f || std::abs(local.x) > 3.0f) continue;
        if (!found || local.z < gap) {
            gap = local.z;
            side = local.x >= 0.0f ? -1.0f : 1.0f;
            found = true;
        }
    }
    return found;
}

bool RaceDriver::needsPuttingBack(const Vehicle& car, glm::vec2 at, float dt) {
    const Transform& pose = car.object().transform();
    if (pose.position().y < floorHeight) return true;
    if (glm::distance(at, pointAt(progress_)) > offRouteMetres) return true;
    if (progress_ > headwayAt_ + 2.0f) {
        headwayAt_ = progress_;
        noHeadwayFor_ = 0.0f;
    } else {
        noHeadwayFor_ += dt;
    }
    upsetFor_ = pose.up().y < 0.5f ? upsetFor_ + dt : 0.0f;
    return noHeadwayFor_ > noHeadwaySeconds || upsetFor_ > upsetSeconds;
}

void RaceDriver::putBack() {
    // On the route where it got to, facing along it, at rest.
    const glm::vec2 at = pointAt(progress_);
    glm::vec2 dir = pointAt(progress_ + 2.0f) - at;
    if (glm::length(dir) < 1e-3f) dir = glm::vec2(0.0f, 1.0f);
    object().transform().setPose(
        glm::vec3(at.x, 0.6f, at.y),
        glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (auto* body = object().get<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    havePose_ = false;
    stuckFor_ = reverseLeft_ = 0.0f;
    noHeadwayFor_ = upsetFor_ = 0.0f;
    headwayAt_ = progress_;
    ++putBack_;
}

DrivingInput RaceDriver::driveInput(const Vehicle& car, float dt) {
    DrivingInput in;
    const Transform& pose = car.object().transform();
    const glm::vec3 position = pose.position();
    const glm::vec3 forward = pose.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float speed =
        havePose_ && dt > 0.0f ? glm::dot(position - lastPosition_, forward) / dt : 0.0f;
    lastPosition_ = position;
    havePose_ = true;
    if (path_.size() < 2 || !std::isfinite(speed)) {
        in.handbrake = 1.0f;
        return in;
    }

    const glm::vec2 at = ground(position);
    if (!finished_) advance(at);
    if (!finished_ && needsPuttingBack(car, at, dt)) {
        putBack();
        in.handbrake = 1.0f;
        return in;
    }
    if (finished_) {
        // Brake to a stop, then hold the handbrake: the brake pedal at rest would select
        // reverse.
        if (speed > brakeAbove)
            in.brake = 1.0f;
        else
            in.handbrake = 1.0f;
        return in;
    }

    // Steer at a point ahead on the route (pure pursuit).
    const float reach = std::max(lookAhead + lookAheadTime * std::abs(speed), 1.0f);
    const glm::vec2 target = pointAt(progress_ + reach);
    glm::vec3 local =
        glm::inverse(pose.rotation()) * glm::vec3(target.x - at.x, 0.0f, target.y - at.y);
    // A car in the lane ahead: aim beside it, and do not run into it meanwhile.
    float gap = 0.0f, side = 0.0f;
    const bool blocked = carAhead(car, gap, side);
    if (blocked) local.x += side * 3.5f;
    const float alpha = std::atan2(local.x, local.z);
    const float wheel = std::atan(2.0f * std::max(wheelbase, 0.5f) * std::sin(alpha) /
                                  std::max(glm::length(local), 1.0f));
    in.steer = std::clamp(wheel / steeringLock(std::abs(speed) * 3.6f), -1.0f, 1.0f);

    const float top = std::max(topSpeed, 1.0f) / 3.6f * safePace();
    float want = std::min(top, speedLimitAhead(std::max(speed, 0.0f)));
    if (blocked) want = std::min(want, std::max(3.0f, 1.2f * (gap - 5.0f)));
    const float shortfall = want - speed;
    if (shortfall > 0.0f)
        in.throttle = std::clamp(0.25f + 0.4f * shortfall, 0.0f, 1.0f);
    else if (shortfall < -0.7f && speed > brakeAbove)
        in.brake = std::clamp(-0.3f * shortfall, 0.0f, 1.0f);

    // Stuck against something: back out with the wheel the other way, then go on.
    if (reverseLeft_ > 0.0f) {
        reverseLeft_ -= dt;
        in.throttle = 0.0f;
        in.brake = 1.0f; // at rest the brake pedal selects reverse and drives backwards
        in.steer = -in.steer;
        if (reverseLeft_ <= 0.0f) stuckFor_ = 0.0f;
        return in;
    }
    if (in.throttle > 0.5f && std::abs(speed) < 0.8f)
        stuckFor_ += dt;
    else
        stuckFor_ = 0.0f;
    if (stuckFor_ > stuckSeconds) {
        reverseLeft_ = reverseSeconds;
        stuckFor_ = 0.0f;
    }
    return in;
}

} // namespace kerbside
