#include "platform/character/character_controller.h"

#include "platform/character/touch_walking_controls.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

// Kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.01f;

glm::vec2 clampLength(glm::vec2 v) {
    float l = glm::length(v);
    return l > 1.0f ? v / l : v;
}

} // namespace

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
    t.field("walkSpeed", &CharacterController::walkSpeed);
    t.field("runSpeed", &CharacterController::runSpeed);
    t.field("jumpSpeed", &CharacterController::jumpSpeed);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("lookSpeed", &CharacterController::lookSpeed);
    t.field("pitchLimit", &CharacterController::pitchLimit);
    t.field("head", &CharacterController::head);
}

void CharacterController::onCreate() {
    capsule_ = object().get<CapsuleCollider>();
    body_ = object().get<RigidBody>();
    touch_ = object().getInChildren<TouchWalkingControls>(true);
    if (!capsule_)
        logging::warning(object().path() + ": CharacterController has no CapsuleCollider; " +
                         "it stands still");
    if (body_ && !body_->isKinematic) {
        // Physics must not move the walker too; it moves itself.
        body_->isKinematic = true;
    }
    if (head) pitch_ = std::clamp(head->transform().localEulerAngles().x, -pitchLimit, pitchLimit);
}

void CharacterController::capture(bool on) {
    if (on == captured_) return;
    captured_ = on;
    world().platform().device->setCursorCaptured(on);
}

void CharacterController::onDisable() {
    capture(false);
    velocity_ = glm::vec3(0.0f);
    jumpQueued_ = false;
}

void CharacterController::onFrame() {
    Input& input = world().platform().input;
    const WalkingInput& w = input.walking();
    glm::vec2 move = w.move;
    glm::vec2 look = w.look;
    bool run = w.run;
    bool jump = input.actionPressed(Action::Jump);
    if (TouchWalkingControls* touch = touch_.get(); touch && touch->isActiveAndEnabled()) {
        move += touch->move();
        look += touch->look();
        run = run || touch->running();
        jump = jump || touch->jumped();
    }
    const bool running = world().time().timeScale > 0.0f;
    // The pointer turns the view while walking; a paused game gives it back for the panel.
    capture(running);
    if (!running) return;
    look += glm::vec2(input.axis("Mouse X"), input.axis("Mouse Y")) * lookSpeed;

    move_ = clampLength(move);
    run_ = run;
    if (jump) jumpQueued_ = true;

    float yaw = object().transform().yaw() + look.x;
    object().transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    float limit = std::clamp(pitchLimit, 0.0f, 89.0f);
    pitch_ = std::clamp(pitch_ - look.y, -limit, limit);
    if (Object* h = head.get()) {
        glm::vec3 e = h->transform().localEulerAngles();
        h->transform().setLocalEulerAngles(glm::vec3(pitch_, e.y, e.z));
    }
}

bool CharacterController::sweep(glm::vec3 feet, glm::vec3 delta, float& distance, glm::vec3& normal,
                                glm::vec3* point) {
    const CapsuleCollider* c = capsule_.get();
    auto* physics = scene().findSystem<PhysicsWorld>();
    distance = glm::length(delta);
    if (!c || !physics || distance < 1e-6f) return false;
    glm::vec3 centre = feet + object().transform().rotation() * c->center;
    RaycastHit hit;
    if (!physics->capsuleCast(centre, centre + delta, c->radius, c->height, hit, body_.get()))
        return false;
    distance = std::max(0.0f, hit.distance - kSkin);
    normal = hit.normal;
    if (point) *point = hit.point;
    return true;
}

glm::vec3 CharacterController::slide(glm::vec3 feet, glm::vec3 delta) {
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)));
    for (int i = 0; i < 4 && glm::length(delta) > 1e-5f; ++i) {
        float d;
        glm::vec3 n;
        float full = glm::length(delta);
        glm::vec3 dir = delta / full;
        if (!sweep(feet, delta, d, n)) return feet + delta;
        feet += dir * d;
        delta = dir * (full - d);
        // A wall (or anything too steep) only lets the motion along it go on; walkable
        // ground lets it go up the slope.
        if (n.y < walkable) {
            n.y = 0.0f;
            if (glm::length(n) < 1e-4f) return feet;
            n = glm::normalize(n);
        }
        delta -= n * glm::dot(delta, n);
    }
    return feet;
}

bool CharacterController::onLedge(glm::vec3 feet, float startY, glm::vec3 contact, float walkable) {
    // The round bottom meets a step's edge with a steep normal; what counts is the surface
    // just past the edge, found by a short ray straight down there.
    auto* physics = scene().findSystem<PhysicsWorld>();
    if (!physics || contact.y > startY + stepOffset + kSkin) return false;
    glm::vec3 in(contact.x - feet.x, 0.0f, contact.z - feet.z);
    in = glm::length(in) > 1e-4f ? glm::normalize(in) * 0.02f : glm::vec3(0.0f);
    RaycastHit hit;
    if (!physics->raycast(contact + in + glm::vec3(0, 0.05f, 0), {0, -1, 0}, 0.1f, hit))
        return false;
    return hit.normal.y >= walkable;
}

void CharacterController::onPhysicsStep() {
    const float dt = world().time().fixedDeltaTime;
    if (!capsule_ || !(dt > 0.0f)) return;
    auto* physics = scene().findSystem<PhysicsWorld>();
    const glm::vec3 gravity = physics ? physics->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)));
    Transform& t = object().transform();

    glm::vec3 forward = t.forward(), right = t.right();
    forward.y = right.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    const float speed = run_ ? runSpeed : walkSpeed;
    glm::vec3 wish = (right * move_.x + forward * move_.y) * speed;
    velocity_.x = wish.x;
    velocity_.z = wish.z;
    if (jumpQueued_ && grounded_) {
        velocity_.y = jumpSpeed;
        grounded_ = false;
    }
    jumpQueued_ = false;
    if (!grounded_) velocity_.y += gravity.y * dt;

    glm::vec3 feet = t.position();
    // Steps are measured from where it last stood, so hanging on an edge climbs nothing.
    const float startY = grounded_ ? feet.y : groundY_;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    float d;
    glm::vec3 n;
    // Up: a grounded walker lifts by a step so low obstacles pass under it; a jump rises.
    float lift = 0.0f;
    if (grounded_) {
        lift = std::max(0.0f, stepOffset);
        if (sweep(feet, up * lift, d, n)) lift = d;
        feet += up * lift;
    } else if (velocity_.y > 0.0f) {
        float rise = velocity_.y * dt;
        if (sweep(feet, up * rise, d, n)) {
            rise = d;
            velocity_.y = 0.0f; // head against a ceiling
        }
        feet += up * rise;
    }
    // Across.
    feet = slide(feet, glm::vec3(wish.x, 0.0f, wish.z) * dt);
    // Down: back onto the ground (over a step, or down one), or falling.
    float fall = velocity_.y < 0.0f ? -velocity_.y * dt : 0.0f;
    float drop = lift + (grounded_ ? std::max(0.0f, stepOffset) : 0.0f) + fall;
    if (drop > 0.0f) {
        glm::vec3 at;
        if (sweep(feet, -up * drop, d, n, &at)) {
            feet -= up * d;
            if (n.y >= walkable || onLedge(feet, startY, at, walkable)) {
                grounded_ = true;
                groundY_ = feet.y;
                velocity_.y = 0.0f;
            } else if (grounded_ && lift > 0.0f && at.y > startY + kSkin) {
                // The lift carried it onto the edge of something too high to step on: it
                // stays on the ground in front of it.
                feet.y = startY;
            } else {
                // Too steep to stand on: slide off it.
                grounded_ = false;
                glm::vec3 away(n.x, 0.0f, n.z);
                if (glm::length(away) > 1e-4f)
                    feet = slide(feet, glm::normalize(away) * std::max(fall, 0.02f));
            }
        } else if (grounded_) {
            // Walked off an edge: only the step's lift is undone, then it falls.
            feet -= up * lift;
            grounded_ = false;
        } else {
            feet -= up * drop;
        }
    }
    t.setPosition(feet);
}

} // namespace kerbside
