/*
 * Runs a race through three phases held in started_ and finished_: countdown, racing, done.
 * onStart gathers the computer drivers and holds the grid; onFrame counts down, releases the cars,
 * then adds up raceTime_ until the result panel is showing. Along the way countFinishers records
 * computer cars past the finish distance, and writePlace turns their number into the player's
 * place. Both flags are only ever set, so a clock runs one race.
 */
#include "driving/RaceClock.h"

#include "driving/CarRecovery.h"
#include "driving/PositionManager.h"
#include "driving/RaceDriver.h"
#include "driving/RaceResult.h"
#include "driving/race_standings.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"
#include "settings/GameLanguage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kerbside {

namespace {

// Without a language object the English text itself is shown.
std::string say(const std::string& english) {
    const GameLanguage* language = GameLanguage::gl.get();
    return language ? language->Say(english) : english;
}

void write(Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Acts only on a change, so it can be called every frame, and accepts a null object.
void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// How long "GO!" stays up once the race is on.
constexpr float goSeconds = 1.0f;

} // namespace

void RaceClock::describe(TypeBuilder<RaceClock>& t) {
    t.field("countdownText", &RaceClock::countdownText);
    t.field("timeText", &RaceClock::timeText);
    t.field("lapText", &RaceClock::lapText);
    t.field("resultTimeText", &RaceClock::resultTimeText);
    t.field("resultPanel", &RaceClock::resultPanel);
    t.field("gates", &RaceClock::gates);
    t.field("arrow", &RaceClock::arrow);
    t.field("recovery", &RaceClock::recovery);
    t.field("beep", &RaceClock::beep);
    t.field("countdownSeconds", &RaceClock::countdownSeconds);
    t.field("laps", &RaceClock::laps);
    t.field("gatesPerLap", &RaceClock::gatesPerLap);
    t.field("arrowHeight", &RaceClock::arrowHeight);
    t.field("finishDistance", &RaceClock::finishDistance);
}

std::string RaceClock::formatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999 s
    // becomes 6000 and prints "1:00.00", not "0:60.00". The cap keeps the product within a 32-bit
    // long.
    const long centis = std::lround(std::min(seconds, 359999.0f) * 100.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", centis / 6000, centis / 100 % 60,
                  centis % 100);
    return buf;
}

int RaceClock::lap() const {
    // Also keeps the division below from dividing by zero.
    if (gatesPerLap <= 0) return 1;
    const int passed = recovery ? recovery->gatesPassed() : 0;
    // With 2 laps of 4 gates, 0 to 3 gates passed give lap 1 and 4 to 7 give lap 2; the eighth
    // would give 3, so the clamp holds the label at 2.
    return std::clamp(1 + passed / gatesPerLap, 1, std::max(laps, 1));
}

void RaceClock::onStart() {
    // The computer cars are the scene's from the start: found once, not every frame.
    for (RaceDriver* driver : scene().findAll<RaceDriver>())
        drivers_.emplace_back(driver);
    // A countdown of zero or less starts the race at once, with no digits, beep or "GO!".
    countdownLeft_ = std::clamp(countdownSeconds, 0.0f, 30.0f);
    hold(countdownLeft_ > 0.0f);
    started_ = countdownLeft_ <= 0.0f;
    write(timeText, formatTime(0.0f));
    if (!started_) {
        show(countdownText ? &countdownText->object() : nullptr, true);
        shownCount_ = static_cast<int>(std::ceil(countdownLeft_));
        write(countdownText, std::to_string(shownCount_));
        if (beep) beep->play();
    }
}

// Disables or enables the computer drivers and takes or returns the player's control together, so
// both sides are released in the same call.
void RaceClock::hold(bool waiting) {
    for (RaceDriver* driver : drivers_)
        if (driver) driver->setEnabled(!waiting);
    auto* package = scene().findSystem<VehiclePackage>();
    if (Vehicle* car = package ? package->activePlayerVehicle() : nullptr)
        car->canControl = !waiting;
}

void RaceClock::onFrame() {
    const float dt = std::max(world().time().deltaTime, 0.0f);
    if (!started_) {
        // The player's car is spawned in the first phase; hold it again until GO.
        hold(true);
        countdownLeft_ -= dt;
        // Rounding up keeps "3" on screen from 3.0 until the time left reaches 2.0. Comparing with
        // shownCount_ gives one beep per number, and a count of 0 is left to the "GO!" branch
        // below.
        const int count = static_cast<int>(std::ceil(countdownLeft_));
        if (count != shownCount_ && count > 0) {
            shownCount_ = count;
            write(countdownText, std::to_string(count));
            if (beep) beep->play();
        }
        if (countdownLeft_ <= 0.0f) {
            started_ = true;
            hold(false);
            write(countdownText, say("GO!"));
            if (beep) beep->play();
        }
        pointArrow();
        // The frame that reaches "GO!" also returns here, so raceTime_ begins to grow on the next
        // one.
        return;
    }
    // Kept outside the finished_ test, so "GO!" is still taken down if the race ends within its
    // second.
    if (countdownText && countdownText->object().activeSelf()) {
        goShownFor_ += dt;
        if (goShownFor_ >= goSeconds) show(&countdownText->object(), false);
    }
    if (!finished_) {
        // Must come before the panel check: a computer car that reaches the finish distance by
        // this frame then counts ahead of a player finishing in it.
        countFinishers();
        if (resultPanel && !resultPanel->activeInHierarchy() && playerPassedEveryGate())
            show(resultPanel, true);
        // Tested again rather than assumed, so a panel opened elsewhere ends the race the same
        // way. finished_ then makes the time and place final, even if the panel is hidden later.
        if (resultPanel && resultPanel->activeInHierarchy()) {
            finished_ = true;
            write(resultTimeText, formatTime(raceTime_));
            writePlace();
            show(arrow, false);
            return;
        }
        raceTime_ += dt;
        write(timeText, say("TIME") + " " + formatTime(raceTime_));
        if (lapText)
            write(lapText, say("LAP") + " " + std::to_string(lap()) + "/" +
                               std::to_string(std::max(laps, 1)));
        pointArrow();
    }
}

void RaceClock::pointArrow() {
    if (!arrow) return;
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    // The player's own next gate, counted by the recovery: the lit one is the leader's, which
    // may be far up the road when a computer car leads.
    Object* lit = nullptr;
    if (gates && recovery) {
        const auto& chain = gates->children();
        // The number of gates passed doubles as the index of the next one: after 3 gates it is
        // chain[3], the fourth. Once all are passed the index is out of range, lit stays null and
        // the arrow is hidden. This relies on the children being in driving order.
        const int next = recovery->gatesPassed();
        if (next >= 0 && next < static_cast<int>(chain.size())) lit = chain[next];
    } else if (gates) {
        // With no recovery to count gates, the first active one stands in.
        for (Object* g : gates->children())
            if (g->activeSelf()) {
                lit = g;
                break;
            }
    }
    if (!car || !lit) {
        show(arrow, false);
        return;
    }
    show(arrow, true);
    const glm::vec3 at = car->object().transform().position();
    glm::vec3 to = lit->transform().position() - at;
    // Dropping the height difference keeps the arrow level, turning only about the vertical axis.
    to.y = 0.0f;
    // atan2(x, z) measures from +z: a gate straight along +x gives a quarter turn. Within a
    // centimetre there is no usable direction, so the yaw is 0.
    const float yaw = glm::length(to) > 0.01f ? std::atan2(to.x, to.z) : 0.0f;
    arrow->transform().setPose(at + glm::vec3(0.0f, arrowHeight, 0.0f),
                               glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void RaceClock::countFinishers() {
    if (finishDistance <= 0.0f) return;
    for (RaceDriver* driver : drivers_) {
        if (!driver) continue;
        const Id id = driver->object().id();
        // A car stays past the line on later frames, so its id is looked up first; a second entry
        // would push the player down a place.
        if (driver->distanceDone() >= finishDistance &&
            std::find(finishers_.begin(), finishers_.end(), id) == finishers_.end())
            finishers_.push_back(id);
    }
}

bool RaceClock::playerPassedEveryGate() const {
    // An empty chain must answer false, or 0 passed >= 0 gates would end the race on its first
    // frame.
    if (!gates || !recovery || gates->children().empty()) return false;
    return recovery->gatesPassed() >= static_cast<int>(gates->children().size());
}

// The place the player finished in, written over the panel's copy of the standings label in
// that label's own form: "3/2nd" for gates that rank every step, "2/3" for the others.
void RaceClock::writePlace() {
    if (finishDistance <= 0.0f || !resultPanel || !gates || gates->children().empty()) return;
    auto* result = resultPanel->get<RaceResult>();
    if (!result || !result->standingText) return;
    // The first gate stands for the whole chain when choosing the label's form.
    const bool everyStep = gates->children().front()->get<PositionManager>() != nullptr;
    // One computer car already home makes the player second.
    result->standingText->text =
        playerPlaceText(1 + static_cast<int>(finishers_.size()), everyStep);
}

} // namespace kerbside
