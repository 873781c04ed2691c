/*
 * Samples the player's car once per physics step into run_ while moving the saved ghost along its
 * own steps. onStart picks the level and store key and loads the ghost; active_ stays false where
 * nothing is to be recorded, and the step and late-frame callbacks then do nothing. A result panel
 * seen in onLateFrame calls end once, which fixes the run's time and writes it over the ghost if
 * it is better. ended_ is never cleared, so hiding the panel again does not resume recording.
 */
#include "driving/RunRecorder.h"

#include "core/save_keys.h"
#include "driving/LevelManager.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <bit>
#include <cmath>

namespace kerbside {
namespace {

bool shown(const Ref<Object>& o) {
    return o && o->activeInHierarchy();
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

void RunRecorder::describe(TypeBuilder<RunRecorder>& t) {
    t.field("kind", &RunRecorder::kind);
    t.field("finishPanel", &RunRecorder::finishPanel);
    t.field("endPanels", &RunRecorder::endPanels);
    t.field("ghostOpacity", &RunRecorder::ghostOpacity);
}

void RunRecorder::onStart() {
    Store& s = store();
    switch (static_cast<RunKind>(kind)) {
    case RunKind::Parking:
        // The open world's free roam is no attempt at a level.
        if (s.getInt(keys::isPark) != 0) return;
        level_ = s.getInt(keys::carLevelId);
        // Leaving here, before active_ is set, keeps an out-of-range level from recording anything
        // or reading a ghost.
        if (level_ < 0 || level_ >= s.getInt(keys::maxLevel)) return;
        key_ = keys::parkingGhost(level_);
        // Taken at the start of the scene, before a win can overwrite them; betterThanGhost
        // compares the store against these later.
        bestMinutes_ = s.getFloat(keys::carMinutes(level_));
        bestSeconds_ = s.getFloat(keys::carSeconds(level_));
        break;
    case RunKind::Race:
        level_ = scene().buildIndex();
        key_ = keys::raceGhost(level_);
        break;
    case RunKind::Offroad:
        level_ = s.getInt(keys::levelId);
        key_ = keys::offroadGhost(level_);
        break;
    default:
        logging::warning(object().path() + " (RunRecorder): unknown kind " + std::to_string(kind) +
                         "; nothing is recorded");
        return;
    }
    active_ = true;
    run_.header.kind = static_cast<RunKind>(kind);
    run_.header.level = level_;
    run_.header.car = s.getInt(keys::selectedPlayerCarIndex);
    // Whole microseconds: a fixed step of 0.02 s is kept as 20000. Rounding matters, as the float
    // product can fall just below the whole number.
    run_.header.stepMicros =
        static_cast<std::int32_t>(std::lround(world().time().fixedDeltaTime * 1e6f));
    loadGhost();
}

void RunRecorder::loadGhost() {
    // A key holding another type was logged by the store's read already.
    std::vector<std::uint8_t> bytes = store().getBytes(key_);
    if (bytes.empty()) return;
    std::string why;
    ghost_ = RunRecording::decode(bytes, static_cast<RunKind>(kind), level_, &why);
    if (!ghost_)
        logging::warning("the ghost saved under \"" + key_ + "\" is ignored: " + why +
                         "; the next finished run takes its place");
}

void RunRecorder::makeGhostCar(const Vehicle& player) {
    // Set before the tests below, so a missing or switched-off ghost is decided once and not
    // looked up again on each step.
    ghostTried_ = true;
    if (!ghost_ || ghost_->steps.empty() || store().getInt(keys::ghostChoice) == keys::ghostOff)
        return;
    // The recorded car's own looks where it is another than the one driven now.
    const Object* model = &player.object();
    Object* other = nullptr;
    auto* package = scene().findSystem<VehiclePackage>();
    if (package && ghost_->header.car != run_.header.car && ghost_->header.car >= 0 &&
        ghost_->header.car < package->templateCount())
        other = package->createCar(ghost_->header.car, glm::vec3(0.0f, -500.0f, 0.0f),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {});
    if (other) model = other;
    ghostCar_ = CarCopy::make(scene(), *model, "Ghost", ghostOpacity);
    // The other car was created only as a model for the copy, so it goes as soon as the copy is
    // made.
    if (other) scene().destroy(*other);
    ghostCar_.show(ghost_->steps.front());
    ghostShown_ = true;
}

void RunRecorder::onPhysicsStep() {
    if (!active_) return;
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    if (!car) return;
    if (!ghostTried_) makeGhostCar(*car);
    // This comes before the ended_ test, so the ghost drives on after the player's run is over.
    // The index stops at the last step: with 3 steps, ghostStep_ 5 still shows step 2.
    if (ghostShown_) {
        ghostCar_.show(ghost_->steps[std::min(ghostStep_, ghost_->steps.size() - 1)]);
        ++ghostStep_;
    }
    if (ended_) return;
    // full_ makes the message appear once, and it also keeps end from saving a run whose last part
    // is missing.
    if (!run_.add(CarCopy::poseOf(*car)) && !full_) {
        full_ = true;
        logging::info("the run in \"" + scene().name() + "\" is longer than a recording keeps; " +
                      "it will not be kept as a ghost");
    }
}

void RunRecorder::onLateFrame() {
    if (!active_ || ended_) return;
    // The finish panel is tested first, so a run counts as finished even if an end panel is
    // showing in the same frame.
    if (shown(finishPanel))
        end(true);
    else
        for (const Ref<Object>& panel : endPanels)
            if (shown(panel)) {
                end(false);
                break;
            }
}

float RunRecorder::parkingTimeLeft() const {
    Object* tagged = scene().findWithTag("Manager");
    const LevelManager* m = tagged ? tagged->get<LevelManager>() : nullptr;
    if (!m) return 0.0f;
    // Minutes and seconds are each held at zero or above before they are added: 1 and 30 give 90
    // s, while 0 and -0.2 give 0.
    return std::max(0.0f, m->dakika) * 60.0f + std::max(0.0f, m->saniye);
}

bool RunRecorder::betterThanGhost() const {
    if (!ghost_) return true;
    if (static_cast<RunKind>(kind) == RunKind::Parking) {
        // Exactly when the win wrote a new best time.
        Store& s = store();
        return !sameBits(s.getFloat(keys::carMinutes(level_)), bestMinutes_) ||
               !sameBits(s.getFloat(keys::carSeconds(level_)), bestSeconds_);
    }
    // Strictly less, so a run that equals the ghost's time to the millisecond leaves the old ghost
    // in place.
    return run_.header.timeMillis < ghost_->header.timeMillis;
}

void RunRecorder::end(bool finished) {
    ended_ = true;
    finished_ = finished;
    // In a parking level the recorded time is the time left on the clock, not the time driven, so
    // there a larger number is the better one.
    const float seconds =
        static_cast<RunKind>(kind) == RunKind::Parking ? parkingTimeLeft() : run_.seconds();
    // The limit of 100000 s gives at most 100000000 ms, which fits in 32 bits; 12.5 s is kept as
    // 12500.
    run_.header.timeMillis =
        static_cast<std::int32_t>(std::lround(std::clamp(seconds, 0.0f, 1e5f) * 1000.0f));
    if (!finished || full_ || run_.steps.empty() || !betterThanGhost()) return;
    store().setBytes(key_, run_.encode());
    wroteGhost_ = true;
}

} // namespace kerbside
