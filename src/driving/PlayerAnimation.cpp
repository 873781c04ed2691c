/*
 * Feeds a character animator from the car around it. onCreate finds both once, onFrame passes the
 * steering on, and onAnimatorIK sets the hand goals when an animator runs its IK pass.
 */
#include "driving/PlayerAnimation.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/vehicle/vehicle.h"

namespace kerbside {

void PlayerAnimation::describe(TypeBuilder<PlayerAnimation>& t) {
    t.field("animator", &PlayerAnimation::animator);
    t.field("rightHandObj", &PlayerAnimation::rightHandObj);
    t.field("leftHandObj", &PlayerAnimation::leftHandObj);
    t.field("player", &PlayerAnimation::player);
}

void PlayerAnimation::onCreate() {
    // With no player set, the animator is taken from this component's own object. Either way the
    // lookup replaces whatever the animator field held.
    Object* owner = player ? player.get() : &object();
    animator = owner->get<CharacterAnimator>();
    if (!animator)
        logging::warning(object().path() + ": PlayerAnimation finds no CharacterAnimator on " +
                         owner->path() + "; the driver does not move");
    // The vehicle is looked up on the topmost ancestor. If there is none there, car_ stays empty
    // and onFrame sends a steer of 0.
    Object* root = &object();
    while (root->parent())
        root = root->parent();
    car_ = root->get<Vehicle>();
}

void PlayerAnimation::onFrame() {
    CharacterAnimator* a = animator.get();
    if (!a) return;
    Vehicle* car = car_.get();
    a->setFloat("Steer", car ? car->currentInput().steer : 0.0f);
}

void PlayerAnimation::onAnimatorIK(CharacterAnimator& a) {
    // Passes from any other animator are ignored.
    if (&a != animator.get()) return;
    struct Hand {
        IKGoal goal;
        Object* target;
    };
    for (Hand h :
         {Hand{IKGoal::RightHand, rightHandObj.get()}, Hand{IKGoal::LeftHand, leftHandObj.get()}}) {
        // A hand without a target is skipped and the other is still placed.
        if (!h.target) continue;
        a.setIKPositionWeight(h.goal, 1.0f);
        a.setIKRotationWeight(h.goal, 1.0f);
        a.setIKPosition(h.goal, h.target->transform().position());
        a.setIKRotation(h.goal, h.target->transform().rotation());
    }
}

} // namespace kerbside
