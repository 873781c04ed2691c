#pragma once
// The driver of a computer car. It drives through the car's own controller (throttle, brake,
// steering), never by moving the car: it follows its route, steering at a point ahead on
// it, takes a speed the curvature ahead allows and brakes in time for corners, backs out
// when it is stuck, and at the route's end brakes to a stop. Every value comes from the
// car's pose and the fixed step, so the same race runs the same way every time.
//
// The car's Vehicle has canControl off, so the player's input never reaches it; the Vehicle
// asks this component for its input each physics step.

#include "driving/race_route.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/car_driver.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kerbside {

class Object;

class RaceDriver : public Component, public CarDriver {
public:
    RaceRoute route;         // the waypoints, in driving order
    bool closedLoop = false; // the route runs back to its first point
    int laps = 1;            // times round a closed route
    // Metres driven on past the route's end (round again on a closed route) before it
    // brakes to a stop, so it crosses the finish at speed.
    float runOut = 30.0f;
    float pace = 1.0f;           // share of the speeds below this driver takes
    float topSpeed = 110.0f;     // km/h on a straight
    float cornerGrip = 6.0f;     // m/s² of sideways acceleration it allows in a corner
    float braking = 5.0f;        // m/s² it plans to slow down with
    float lookAhead = 5.0f;      // metres to the steering point at a standstill
    float lookAheadTime = 0.45f; // seconds of travel added to that
    float wheelbase = 2.6f;      // metres between the axles
    float stuckSeconds = 1.5f;   // held throttle without moving before it backs out
    float reverseSeconds = 1.8f; // how long it backs out
    // Put back on its route, at rest, when it falls below this height, strays this far from
    // the route, makes no headway for this long or lies on its roof or side this long.
    float floorHeight = -5.0f;
    float offRouteMetres = 16.0f;
    float noHeadwaySeconds = 5.0f;
    float upsetSeconds = 3.0f;

    // Metres along the whole route (every lap) driven so far, and the route's length.
    float distanceDone() const { return progress_; }
    float routeLength() const { return along_.empty() ? 0.0f : along_.back(); }
    bool finished() const { return finished_; }
    bool recovering() const { return reverseLeft_ > 0.0f; }
    int timesPutBack() const { return putBack_; }

    DrivingInput driveInput(const Vehicle& car, float dt) override;
    void onStart() override;

    static void describe(TypeBuilder<RaceDriver>& t);

private:
    void layOut();
    bool needsPuttingBack(const Vehicle& car, glm::vec2 at, float dt);
    void putBack();
    void advance(glm::vec2 at);
    glm::vec2 pointAt(float distance) const;
    float speedLimitAhead(float speed) const;
    // The authored pace, kept to a range a car can drive at.
    float safePace() const { return std::clamp(pace, 0.05f, 2.0f); }
    // The nearest car in the lane ahead: its gap in metres and the side to pass it on.
    bool carAhead(const Vehicle& self, float& gap, float& side);

    std::vector<glm::vec2> path_;    // the route on the ground, every lap laid end to end
    std::vector<float> along_;       // metres along path_ to each of its points
    std::vector<float> cornerSpeed_; // m/s each point allows (the ends: none)
    std::size_t segment_ = 0;
    float progress_ = 0.0f;
    bool finished_ = false;
    bool havePose_ = false;
    glm::vec3 lastPosition_{0.0f};
    float stuckFor_ = 0.0f;
    float reverseLeft_ = 0.0f;
    std::vector<Ref<Object>> others_; // the other cars, looked up now and then
    int lookupIn_ = 0;
    float headwayAt_ = 0.0f; // progress when it last made headway
    float noHeadwayFor_ = 0.0f;
    float upsetFor_ = 0.0f;
    int putBack_ = 0;
};

} // namespace kerbside
