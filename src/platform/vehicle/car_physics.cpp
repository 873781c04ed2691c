#include "platform/vehicle/car_physics.h"

#include "platform/log/log.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/physics_slots.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/wheel.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kerbside {

namespace {

// Drivetrain of every car; the template's torque, top speed and brakes set the rest.
constexpr std::array<float, 6> gearRatios{3.3f, 2.05f, 1.45f, 1.1f, 0.88f, 0.72f};
constexpr float reverseRatio = 3.2f;
constexpr float finalDrive = 3.1f;
constexpr float efficiency = 0.56f;
constexpr float idleRpm = 850.0f;
constexpr float peakRpm = 4200.0f;
constexpr float redlineRpm = 6800.0f;
constexpr float upshiftRpm = 6300.0f;
constexpr float downshiftRpm = 2600.0f;
constexpr float shiftSeconds = 0.18f;
constexpr float reverseTopKmh = 35.0f;

// Tyres, air and rolling.
constexpr float gripFront = 1.25f;
constexpr float gripRear = 1.25f;
constexpr float handbrakeGrip = 0.55f; // share of rear grip left with the handbrake full on
constexpr float rollInfluence = 0.15f;
constexpr float dragArea = 0.75f; // drag coefficient × frontal area, m²
constexpr float airDensity = 1.2f;
constexpr float rollingResistance = 0.02f; // share of each wheel's load
// Engine braking off the throttle: a share of the engine's torque, more at high revs.
constexpr float engineBrakeIdle = 0.08f;
constexpr float engineBrakeRedline = 0.16f;
constexpr float engineBrakeFade = 0.3f; // share of idle revs above idle it fades in over

// Low-speed hold: off both pedals below holdFromKmh the brakes come on by themselves and
// keep a standing car where it is, so on/off keys can stop a car on its spot. The hold
// builds up and lets go over a moment rather than at once, so it never jolts.
constexpr float holdFromKmh = 12.0f;
constexpr float holdDecel = 4.0f;         // m/s² with the hold full on
constexpr float holdBuildSeconds = 0.25f; // from nothing to full
constexpr float holdReleaseSeconds = 0.1f;
// Standing still, the pedal that would drive the other way brakes for this long before the
// gearbox changes direction, so a press that stops the car never rolls it back.
constexpr float directionDelay = 0.3f;
constexpr float stillSpeed = 0.05f; // m/s

// Steering narrows from full lock at a standstill to a light touch at speed.
constexpr float lockSlowDeg = 35.0f;
constexpr float lockFastDeg = 7.0f;
constexpr float lockFastKmh = 150.0f;
// Keys and buttons: seconds from centre to full lock, at walking pace and from 100 km/h;
// the wheel comes back in a share of that time, as a real one self-centres.
constexpr float keySteerSlowSeconds = 0.26f;
constexpr float keySteerFastSeconds = 0.8f;
constexpr float keySteerFastKmh = 100.0f;
constexpr float keyReturnShare = 0.45f;

// ESP: the share of the sideways slide it takes out per second, and the engine it leaves.
constexpr float espSlipTrim = 1.5f;
constexpr float espEngineShare = 0.5f;

constexpr float ambientHeat = 20.0f;
constexpr float idleHeat = 82.0f;
constexpr float redlineHeat = 128.0f;

float sideSign(const Wheel& w) {
    return w.side == Side::Left ? -1.0f : 1.0f;
}

// Wheel rays skip the car's own body and anything that does not push back (triggers).
struct CarRaycaster : btVehicleRaycaster {
    CarRaycaster(btDynamicsWorld& world, const btCollisionObject* self)
        : world(world), self(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        ExactRayHit hit;
        auto accept = [this](const btCollisionObject* o, int) {
            return o != self && o->hasContactResponse();
        };
        if (!castRayExact(world, from, to, accept, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

    btDynamicsWorld& world;
    const btCollisionObject* self;
};

} // namespace

CarPhysics::CarPhysics(Vehicle& vehicle) : car_(vehicle) {}

CarPhysics::~CarPhysics() {
    detach();
}

float CarPhysics::maxRpm() const {
    return redlineRpm;
}

bool CarPhysics::partGone() const {
    if (!body_) return true;
    for (const Ref<Wheel>& w : wheels_)
        if (!w) return true;
    return false;
}

bool CarPhysics::attach() {
    if (vehicle_ && !partGone()) return true;
    if (vehicle_) detach();
    Object& root = car_.object();
    body_ = root.get<RigidBody>();
    std::vector<Wheel*> wheels = root.getAllInChildren<Wheel>();
    wheels_.assign(wheels.begin(), wheels.end());
    std::string problem;
    if (!body_)
        problem = "no RigidBody on the car's object";
    else if (wheels_.empty())
        problem = "no Wheel below the car";
    if (!problem.empty()) {
        // A template without its physics still shows in the garage; it just cannot drive.
        if (!warned_)
            logging::warning("Vehicle on \"" + root.path() + "\": " + problem +
                             "; the car cannot drive");
        warned_ = true;
        return false;
    }
    if (body_->mass != car_.mass && car_.mass > 0.0f) body_->mass = car_.mass;
    world_ = &car_.scene().system<PhysicsWorld>();
    chassis_ = world_->bulletBody(*body_);
    if (!chassis_) return false;
    bodyId_ = body_->bodyId();
    chassis_->setActivationState(DISABLE_DEACTIVATION);

    raycaster_ = std::make_unique<CarRaycaster>(world_->dynamicsWorld(), chassis_);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    glm::mat4 toCar = glm::inverse(root.transform().worldMatrix());
    for (Wheel* w : wheels_) {
        // A wheel deeper in the tree still hangs from the car's frame.
        glm::vec3 at = w->authoredPosition();
        if (w->object().parent() != &root && w->object().parent())
            at = glm::vec3(toCar * w->object().parent()->transform().worldMatrix() *
                           glm::vec4(at, 1.0f));
        mounts_.push_back(at);
        btWheelInfo& info =
            vehicle_->addWheel(toBt(at), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                               std::max(w->radius, 0.05f), tuning, w->axle == Axle::Front);
        info.m_rollInfluence = rollInfluence;
        info.m_maxSuspensionForce = car_.mass * 9.81f * 4.0f;
    }
    stanceKnown_ = false;
    applyStance();
    if (!body_->isKinematic) world_->addAction(*body_, vehicle_.get());
    actionOn_ = !body_->isKinematic;
    return true;
}

void CarPhysics::detach() {
    if (vehicle_ && world_) world_->removeAction(vehicle_.get());
    actionOn_ = false;
    vehicle_.reset();
    raycaster_.reset();
    mounts_.clear();
    chassis_ = nullptr;
    body_ = nullptr;
    bodyId_ = 0;
}

void CarPhysics::applyStance() {
    float mass = std::max(body_ ? body_->mass : car_.mass, 1.0f);
    if (stanceKnown_ && appliedFront_ == car_.front && appliedRear_ == car_.rear &&
        appliedMass_ == mass)
        return;
    car_.applyStanceToWheels();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        Wheel& w = *wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        glm::vec3 at = mounts_[i] + glm::vec3(sideSign(w) * w.offset, 0, 0);
        info.m_chassisConnectionPointCS = toBt(at);
        float travel = std::max(w.suspensionDistance, 0.01f);
        info.m_suspensionRestLength1 = travel;
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        // Bullet multiplies both by the chassis mass.
        info.m_suspensionStiffness = std::max(w.spring, 1.0f) / mass;
        info.m_wheelsDampingCompression = std::max(w.damper, 0.0f) / mass;
        info.m_wheelsDampingRelaxation = std::max(w.damper, 0.0f) / mass;
        info.m_maxSuspensionForce = mass * 9.81f * 4.0f;
    }
    appliedFront_ = car_.front;
    appliedRear_ = car_.rear;
    appliedMass_ = mass;
    stanceKnown_ = true;
    if (chassis_) chassis_->activate(true);
}

float CarPhysics::torqueAt(float rpm) const {
    // A broad curve: 70 % at idle, full at the peak, 80 % at the redline.
    if (rpm <= peakRpm) {
        float t = std::clamp((rpm - idleRpm) / (peakRpm - idleRpm), 0.0f, 1.0f);
        return 0.7f + 0.3f * t * (2.0f - t);
    }
    float t = std::clamp((rpm - peakRpm) / (redlineRpm - peakRpm), 0.0f, 1.0f);
    return 1.0f - 0.2f * t * t;
}

void CarPhysics::updateGearbox(float forwardSpeed, float drive, float dt) {
    float radius = std::max(wheels_.front()->radius, 0.05f);
    float wheelRpm = std::abs(forwardSpeed) / radius * 60.0f / (2.0f * float(M_PI));
    if (shiftTimer_ > 0.0f) shiftTimer_ = std::max(shiftTimer_ - dt, 0.0f);
    if (gear_ >= 1) {
        int g = gear_;
        float rpm = wheelRpm * gearRatios[g - 1] * finalDrive;
        if (rpm > upshiftRpm && g < int(gearRatios.size()) && shiftTimer_ == 0.0f) {
            ++gear_;
            shiftTimer_ = shiftSeconds;
        } else if (rpm < downshiftRpm && g > 1) {
            --gear_;
        }
    }
    float ratio = gear_ < 0 ? reverseRatio : gearRatios[std::max(gear_, 1) - 1];
    float fromWheels = wheelRpm * ratio * finalDrive;
    // Below the clutch's bite the engine revs freely with the pedal.
    float launch = idleRpm + drive * 2200.0f;
    float target = std::max(fromWheels, gear_ == 1 || gear_ < 0 ? launch : idleRpm);
    rpm_ = std::clamp(target, idleRpm, redlineRpm + 200.0f);
}

// What one step reads once and its phases share.
struct CarPhysics::StepState {
    DrivingInput in; // clamped; held for the garage
    btVector3 velocity;
    float forwardSpeed = 0.0f;
    float sideSpeed = 0.0f;
    float kmh = 0.0f;
    float drive = 0.0f; // the pedal that pushes the car along its gear
    float brake = 0.0f; // the pedal that holds it back
    bool running = false;
    bool abs = false;
    bool skidding = false;
    float engineBrake = 0.0f; // N per wheel while off the pedal
    bool esp = false;
};

void CarPhysics::step(float dt, const DrivingInput& raw) {
    if (!vehicle_ || !body_) return;
    if (body_->bodyId() != bodyId_ || !body_->bulletBody()) {
        // The body left the physics (or came back as a new one).
        detach();
        if (!attach()) return;
    }
    if (body_->mass != car_.mass && car_.mass > 0.0f) body_->mass = car_.mass;
    applyStance();
    // A frozen (kinematic) car has nothing for its wheels to push.
    if (body_->isKinematic == actionOn_) {
        if (actionOn_)
            world_->removeAction(vehicle_.get());
        else
            world_->addAction(*body_, vehicle_.get());
        actionOn_ = !body_->isKinematic;
    }
    if (!actionOn_) {
        car_.reportSignedSpeed(0.0f);
        car_.reportMotion(0.0f, car_.engineTurning() ? idleRpm : 0.0f,
                          car_.engineTurning() ? gear_ : 0);
        return;
    }

    StepState s;
    measureMotion(s);
    pedals(raw, s, dt);
    engineAndGearbox(s, dt);
    brakes(s, dt);
    steering(s, dt);
    stability(s, dt);
    airDrag(s);
    fuelAndHeat(s, dt);
    reportToCar(s);
    spinWheels(s, dt);
}

void CarPhysics::measureMotion(StepState& s) {
    const btTransform& pose = chassis_->getWorldTransform();
    btVector3 forwardAxis = pose.getBasis().getColumn(2);
    btVector3 rightAxis = pose.getBasis().getColumn(0);
    s.velocity = chassis_->getLinearVelocity();
    s.forwardSpeed = float(s.velocity.dot(forwardAxis));
    s.sideSpeed = float(s.velocity.dot(rightAxis));
    // Along the ground only: the suspension's push lands after Bullet integrates, so at rest
    // the body carries one step of gravity upwards between steps.
    s.kmh = std::sqrt(s.forwardSpeed * s.forwardSpeed + s.sideSpeed * s.sideSpeed) * 3.6f;

    if (car_.customizationMode) {
        // Held in place for the garage; the springs still settle.
        btVector3 up = pose.getBasis().getColumn(1);
        chassis_->setLinearVelocity(up * s.velocity.dot(up));
        chassis_->setAngularVelocity(btVector3(0, 0, 0));
        s.forwardSpeed = s.sideSpeed = s.kmh = 0.0f;
    }
}

void CarPhysics::pedals(const DrivingInput& raw, StepState& s, float dt) {
    DrivingInput& in = s.in;
    in.throttle = std::clamp(raw.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(raw.brake, 0.0f, 1.0f);
    in.steer = std::clamp(raw.steer, -1.0f, 1.0f);
    in.handbrake = std::clamp(raw.handbrake, 0.0f, 1.0f);
    in.steerDigital = raw.steerDigital;
    if (car_.customizationMode) in = DrivingInput{0, 1, 0, 1};

    // At a standstill the pedal against the gear (the brake going forward, the throttle in
    // reverse) brakes for a moment, then changes direction; held on its own, it is the way
    // the player asks for reverse (or forward again).
    const bool forwardGear = gear_ >= 1;
    const float against = forwardGear ? in.brake : in.throttle;
    const float along = forwardGear ? in.throttle : in.brake;
    if (against > 0.1f && along < 0.1f && std::abs(s.forwardSpeed) < stillSpeed) {
        if (directionHeld_ >= directionDelay - 1e-4f) {
            gear_ = forwardGear ? -1 : 1;
            directionHeld_ = 0.0f;
        } else {
            directionHeld_ += dt;
        }
    } else {
        directionHeld_ = 0.0f;
    }
    s.drive = gear_ < 0 ? in.brake : in.throttle;
    s.brake = gear_ < 0 ? in.throttle : in.brake;
}

void CarPhysics::engineAndGearbox(StepState& s, float dt) {
    s.running = car_.engineTurning();
    updateGearbox(s.forwardSpeed, s.running ? s.drive : 0.0f, dt);

    // Engine force at the wheels.
    float torque = 0.0f;
    revLimiting_ = s.running && rpm_ >= redlineRpm;
    if (s.running && !car_.customizationMode && shiftTimer_ == 0.0f && !revLimiting_) {
        float limit = gear_ < 0 ? std::min(reverseTopKmh, car_.maxSpeed) : car_.maxSpeed;
        if (s.kmh < limit) torque = s.drive * std::max(car_.maxEngineTorque, 0.0f) * torqueAt(rpm_);
    }
    float ratio = gear_ < 0 ? -reverseRatio : gearRatios[std::max(gear_, 1) - 1];
    int count = vehicle_->getNumWheels();
    float radius = std::max(wheels_.front()->radius, 0.05f);
    float wheelForce = torque * ratio * finalDrive * efficiency / radius / float(count);
    for (int i = 0; i < count; ++i)
        vehicle_->applyEngineForce(wheelForce, i);

    // Engine braking while the clutch is in: above the revs the engine idles at, fading out
    // towards them so the slowing does not drop away in one step as the clutch opens.
    float fromWheels = std::abs(s.forwardSpeed) / radius * 60.0f / (2.0f * float(M_PI)) *
                       std::abs(ratio) * finalDrive;
    float engaged = std::clamp((fromWheels - idleRpm) / (engineBrakeFade * idleRpm), 0.0f, 1.0f);
    if (s.running && s.drive < 0.05f && engaged > 0.0f) {
        float share = std::clamp((rpm_ - idleRpm) / (redlineRpm - idleRpm), 0.0f, 1.0f);
        float brakeTorque = std::max(car_.maxEngineTorque, 0.0f) *
                            (engineBrakeIdle + (engineBrakeRedline - engineBrakeIdle) * share);
        s.engineBrake =
            engaged * brakeTorque * std::abs(ratio) * finalDrive / radius / float(count);
    }
}

void CarPhysics::brakes(StepState& s, float dt) {
    // Off both pedals at a crawl the hold comes on; a pedal lets it go.
    const bool offPedals = s.in.throttle < 0.05f && s.in.brake < 0.05f;
    const float holdWanted = offPedals && s.kmh < holdFromKmh ? 1.0f : 0.0f;
    const float holdRate = 1.0f / (holdWanted > holdShare_ ? holdBuildSeconds : holdReleaseSeconds);
    holdShare_ += std::clamp(holdWanted - holdShare_, -holdRate * dt, holdRate * dt);
    const int count = vehicle_->getNumWheels();
    const float holdForce = holdShare_ * holdDecel * std::max(body_->mass, 1.0f) / float(count);

    // ABS on every wheel, the handbrake on the rear axle.
    for (int i = 0; i < count; ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        Wheel& w = *wheels_[i];
        bool rearWheel = w.axle == Axle::Rear;
        float grip =
            rearWheel ? gripRear * (1.0f - (1.0f - handbrakeGrip) * s.in.handbrake) : gripFront;
        info.m_frictionSlip = grip;
        float r = std::max(w.radius, 0.05f);
        float brakeForce = s.brake * std::max(car_.maxBrakeTorque, 0.0f) / r;
        float load = info.m_raycastInfo.m_isInContact ? float(info.m_wheelsSuspensionForce) : 0.0f;
        float hold = load * grip;
        if (brakeForce > 0.95f * hold && s.kmh > 5.0f && hold > 0.0f) {
            brakeForce = 0.9f * hold;
            s.abs = true;
        }
        if (rearWheel && s.in.handbrake > 0.0f)
            brakeForce = std::max(brakeForce, s.in.handbrake * 2.0f * hold + 1.0f);
        // The tyres roll against their load and, off the pedal, the engine holds the car
        // back; both act like a light brake, so neither can push the car backwards.
        float resistance = load * rollingResistance + (s.drive < 0.05f ? s.engineBrake : 0.0f);
        brakeForce = std::max({brakeForce, resistance, holdForce});
        if (car_.customizationMode) brakeForce = 1e5f;
        vehicle_->setBrake(brakeForce * dt, i);
        if (info.m_raycastInfo.m_isInContact && info.m_skidInfo < 0.9f) s.skidding = true;
    }
}

float CarPhysics::steerLock(float kmh) {
    return glm::radians(lockSlowDeg +
                        (lockFastDeg - lockSlowDeg) * std::clamp(kmh / lockFastKmh, 0.0f, 1.0f));
}

float CarPhysics::keySteerStep(float current, float target, float kmh, float dt) {
    float seconds = keySteerSlowSeconds + (keySteerFastSeconds - keySteerSlowSeconds) *
                                              std::clamp(kmh / keySteerFastKmh, 0.0f, 1.0f);
    // Towards the centre (or across it) goes at the faster return rate.
    bool returning = std::abs(target) < std::abs(current) || target * current < 0.0f;
    float rate = (returning ? 1.0f / keyReturnShare : 1.0f) / seconds;
    return current + std::clamp(target - current, -rate * dt, rate * dt);
}

void CarPhysics::steering(const StepState& s, float dt) {
    // The share of the lock asked for; the lock itself narrows with speed either way.
    if (s.in.steerDigital)
        steerShare_ = keySteerStep(steerShare_, s.in.steer, s.kmh, dt);
    else
        steerShare_ = s.in.steer;
    steer_ = steerShare_ * steerLock(s.kmh);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->setSteeringValue(wheels_[i]->axle == Axle::Front ? steer_ : 0.0f, i);
}

void CarPhysics::stability(StepState& s, float dt) {
    if (car_.customizationMode || s.kmh <= 15.0f) return;
    bool sliding = std::abs(s.sideSpeed) > 1.5f || (s.skidding && s.brake < 0.1f);
    if (!sliding) return;
    s.esp = true;
    if (!car_.espEnabled) return;
    // Take part of the slide out and ease the engine, so a car thrown sideways straightens
    // instead of spinning; which way the car turns is the driver's.
    const btTransform& pose = chassis_->getWorldTransform();
    btVector3 rightAxis = pose.getBasis().getColumn(0);
    float trim = std::min(1.0f, espSlipTrim * dt);
    chassis_->setLinearVelocity(s.velocity - rightAxis * (s.sideSpeed * trim));
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->getWheelInfo(i).m_engineForce *= espEngineShare;
}

void CarPhysics::airDrag(const StepState& s) {
    if (car_.customizationMode) return;
    const btVector3& v = s.velocity;
    float speed = float(v.length());
    if (speed > 0.01f) chassis_->applyCentralForce(-v * (0.5f * airDensity * dragArea * speed));
}

void CarPhysics::fuelAndHeat(const StepState& s, float dt) {
    if (s.running) {
        // The pedal and the revs both burn: idling sips, flat out near the redline gulps.
        float load = std::max(s.drive, 0.03f);
        float revs = std::clamp(rpm_ / peakRpm, 0.2f, 1.7f);
        float rate =
            std::isfinite(car_.fuelConsumption) ? std::max(car_.fuelConsumption, 0.0f) : 0.0f;
        car_.fuelTank = std::max(car_.fuelTank - rate * load * revs * dt, 0.0f);
    }
    float heatTarget = ambientHeat;
    if (s.running) {
        float share = std::clamp((rpm_ - idleRpm) / (redlineRpm - idleRpm), 0.0f, 1.0f);
        heatTarget = idleHeat + (redlineHeat - idleHeat) * share * share;
    }
    float heatRate = heatTarget > car_.engineHeat ? 1.5f : 0.5f; // °C per second
    car_.engineHeat += std::clamp(heatTarget - car_.engineHeat, -heatRate * dt, heatRate * dt);
}

void CarPhysics::reportToCar(const StepState& s) {
    car_.absActive = s.abs;
    car_.espActive = s.esp;
    int shownGear = s.running ? gear_ : 0;
    car_.reportMotion(s.kmh, s.running ? rpm_ : 0.0f, shownGear);
    car_.reportSignedSpeed(std::copysign(s.kmh, s.forwardSpeed));
}

void CarPhysics::spinWheels(const StepState& s, float dt) {
    // For drawing only.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        Wheel& w = *wheels_[i];
        float r = std::max(w.radius, 0.05f);
        bool locked = s.brake > 0.9f && !s.abs && s.kmh > 1.0f;
        if (!locked) w.spin_ = std::fmod(w.spin_ + s.forwardSpeed / r * dt, 2.0f * float(M_PI));
    }
}

void CarPhysics::placeWheels() {
    if (!vehicle_) return;
    applyStance();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        Wheel& w = *wheels_[i];
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        w.slip_ = w.grounded_ ? std::clamp(1.0f - float(info.m_skidInfo), 0.0f, 1.0f) : 0.0f;
        w.suspensionLength_ = float(info.m_raycastInfo.m_suspensionLength);
        glm::vec3 at =
            toGlm(info.m_chassisConnectionPointCS) + glm::vec3(0, -1, 0) * w.suspensionLength_;
        if (w.object().parent() != &car_.object() && w.object().parent()) {
            // Back into the parent's frame for a wheel deeper in the tree.
            glm::mat4 toParent = glm::inverse(w.object().parent()->transform().worldMatrix()) *
                                 car_.object().transform().worldMatrix();
            at = glm::vec3(toParent * glm::vec4(at, 1.0f));
        }
        float camber = glm::radians(w.camber) * (w.side == Side::Left ? 1.0f : -1.0f);
        glm::quat steer = glm::angleAxis(float(info.m_steering), glm::vec3(0, 1, 0));
        glm::quat tilt = glm::angleAxis(camber, glm::vec3(0, 0, 1));
        glm::quat spin = glm::angleAxis(w.spin_, glm::vec3(1, 0, 0));
        w.transform().setLocalPosition(at);
        w.transform().setLocalRotation(steer * tilt * spin * w.authoredRotation());
    }
}

} // namespace kerbside
