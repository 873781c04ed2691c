/*
 * Keeps two clocks for an off-road level, one counting up for the result and one counting down to
 * a loss. The trigger and the countdown both end in finish(), and finished_ lets just the first of
 * them count.
 */
#include "driving/OffroadFinish.h"

#include "driving/RaceClock.h"
#include "driving/level_common.h"
#include "platform/data/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void OffroadFinish::describe(TypeBuilder<OffroadFinish>& t) {
    t.field("timeLimit", &OffroadFinish::timeLimit);
    t.field("timerText", &OffroadFinish::timerText);
    t.field("resultTimeText", &OffroadFinish::resultTimeText);
    t.field("winPanel", &OffroadFinish::winPanel);
    t.field("losePanel", &OffroadFinish::losePanel);
    t.field("drivingPanels", &OffroadFinish::drivingPanels);
}

std::string OffroadFinish::timeText(float seconds) {
    // Rounding up means 00:00 shows only when no time is left: 0.2 reads 00:01 and 119.4 reads
    // 02:00.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    const int m = std::min(whole / 60, 99), s = whole % 60;
    return (m < 10 ? "0" : "") + std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void OffroadFinish::onStart() {
    timeLeft_ = timeLimit;
    setShown(winPanel, false);
    setShown(losePanel, false);
    if (timerText) {
        timerText->object().setActive(timeLimit > 0.0f);
        timerText->text = timeText(timeLeft_);
    }
}

void OffroadFinish::onFrame() {
    if (finished_) return;
    // Counted before the limit is looked at, so a level without a limit still gets a result time.
    elapsed_ += world().time().deltaTime;
    if (timeLimit <= 0.0f) return;
    timeLeft_ -= world().time().deltaTime;
    if (timerText) timerText->text = timeText(timeLeft_);
    if (timeLeft_ <= 0.0f) finish(false);
}

void OffroadFinish::onTriggerEnter(Collider& other) {
    if (finished_) return;
    const RigidBody* body = other.attachedRigidBody();
    // A car may touch the line with a collider on a child object, so the tag is looked up on the
    // object that owns the body, if there is one.
    const Object& car = body ? body->object() : other.object();
    if (car.compareTag("Player")) finish(true);
}

void OffroadFinish::finish(bool won) {
    // Set first and never cleared here, so another collider of the same car crossing the line
    // cannot end the level again.
    finished_ = true;
    won_ = won;
    if (resultTimeText) resultTimeText->text = RaceClock::formatTime(elapsed_);
    freezePlayerCar(*this);
    for (Object* panel : drivingPanels)
        setShown(panel, false);
    setShown(won ? winPanel : losePanel, true);
}

} // namespace kerbside
