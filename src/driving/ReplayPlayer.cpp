/*
 * Moves a playback position through the recorder's run and poses a copy of the car from it. Watch
 * makes the copy, puts the result panel and the car's look away and then sets watching_, which
 * onFrame, PlayPause, SwitchCamera and Back test first. Back undoes those changes from what was
 * saved on the way in: the hidden panel, the chase camera's old target and the renderers and
 * lights that were switched off. The run itself stays in the RunRecorder, which is looked up again
 * at each use.
 */
#include "driving/ReplayPlayer.h"

#include "driving/RaceClock.h"
#include "driving/RunRecorder.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"
#include "presentation/FreeOrbitCamera.h"
#include "settings/Say.h"

#include <algorithm>

namespace kerbside {
namespace {

// A label that speaks the player's language says the new English words through its Say.
void setWords(Text* label, const std::string& english) {
    if (!label) return;
    if (Say* say = label->object().get<Say>())
        say->defaultText = english;
    else
        label->text = english;
}

void setText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void ReplayPlayer::describe(TypeBuilder<ReplayPlayer>& t) {
    t.field("bar", &ReplayPlayer::bar);
    t.field("playLabel", &ReplayPlayer::playLabel);
    t.field("speedText", &ReplayPlayer::speedText);
    t.field("timeText", &ReplayPlayer::timeText);
    t.field("cameraLabel", &ReplayPlayer::cameraLabel);
    t.method("Watch", &ReplayPlayer::Watch);
    t.method("PlayPause", &ReplayPlayer::PlayPause);
    t.method("Slower", &ReplayPlayer::Slower);
    t.method("Normal", &ReplayPlayer::Normal);
    t.method("Faster", &ReplayPlayer::Faster);
    t.method("SwitchCamera", &ReplayPlayer::SwitchCamera);
    t.method("Back", &ReplayPlayer::Back);
}

RunRecorder* ReplayPlayer::recorder() const {
    return scene().findFirst<RunRecorder>(true);
}

ChaseCamera* ReplayPlayer::chase() const {
    return scene().findFirst<ChaseCamera>(true);
}

// The lens is made on the first switch to the free camera and kept in orbit_, so later switches
// and later replays use the same one; it is made again only if that reference has gone empty.
FreeOrbitCamera& ReplayPlayer::orbit() {
    if (FreeOrbitCamera* o = orbit_.get()) return *o;
    // A root of its own: the lens moves in the world, not inside the interface.
    Object& lens = scene().createObject("ReplayCamera");
    FreeOrbitCamera& o = lens.add<FreeOrbitCamera>();
    orbit_ = &o;
    return o;
}

void ReplayPlayer::Watch() {
    if (watching_) return;
    RunRecorder* r = recorder();
    // Both refusals, this one and the one for a missing car, come before anything in the scene is
    // changed, so a failed Watch leaves nothing to undo.
    if (!r || r->run().steps.empty()) {
        logging::warning(object().path() + " (ReplayPlayer): no run was recorded to replay");
        return;
    }
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* vehicle = package ? package->activePlayerVehicle() : nullptr;
    Object* car = vehicle ? &vehicle->object() : scene().findWithTag("Player");
    if (!car) {
        logging::warning(object().path() + " (ReplayPlayer): no player's car to copy");
        return;
    }
    copy_ = CarCopy::make(scene(), *car, "ReplayCar", 1.0f);
    // The copy is posed at the run's start before the chase camera snaps behind it below;
    // otherwise the camera would snap to wherever the copy was made.
    copy_.show(r->run().poseAt(0.0));
    showPlayerCar(false);
    r->setGhostVisible(false);
    // The result panel showing is put away until BACK.
    std::vector<Ref<Object>> panels = r->endPanels;
    // Works on a local copy of the list with the finish panel put first. Only the first active
    // panel is put away, because hiddenPanel_ can remember just one for Back to show again.
    panels.insert(panels.begin(), r->finishPanel);
    for (const Ref<Object>& panel : panels)
        if (panel && panel->activeSelf()) {
            hiddenPanel_ = panel;
            panel->setActive(false);
            break;
        }
    if (Object* b = bar.get()) b->setActive(true);
    if (ChaseCamera* c = chase()) {
        chaseTarget_ = c->target;
        c->target = copy_.root();
        c->snapBehind();
    }
    watching_ = true;
    playing_ = true;
    // Each replay starts from the beginning at ×1 on the chase camera, whatever speed or camera
    // the last one was left on.
    orbiting_ = false;
    speed_ = 1.0f;
    at_ = 0.0;
    updateLabels();
    logging::info("replay: " + std::to_string(r->run().steps.size()) + " steps");
}

void ReplayPlayer::onFrame() {
    if (!watching_) return;
    RunRecorder* r = recorder();
    if (!r) return;
    const RunRecording& run = r->run();
    // The pause panel (time scale 0) stops the replay with the rest of the game.
    if (playing_ && world().time().timeScale > 0.0f) {
        // Unscaled frame time times the chosen speed: a frame of 0.02 s moves the replay 0.04 s at
        // ×2 and 0.01 s at ×0.5.
        at_ += static_cast<double>(world().time().unscaledDeltaTime) * speed_;
        // Held exactly at the end, which is also what PlayPause tests to know that the next PLAY
        // must go back to 0.
        if (at_ >= run.seconds()) {
            at_ = run.seconds();
            playing_ = false;
        }
    }
    copy_.show(run.poseAt(at_));
    updateLabels();
}

void ReplayPlayer::PlayPause() {
    if (!watching_) return;
    RunRecorder* r = recorder();
    // At the end, PLAY starts the run again.
    if (!playing_ && r && at_ >= r->run().seconds()) at_ = 0.0;
    playing_ = !playing_;
    updateLabels();
}

// Changes only the rate from the next frame on; the position stays, so the speed can be switched
// in the middle of a replay or while it is paused.
void ReplayPlayer::setSpeed(float speed) {
    speed_ = speed;
    updateLabels();
}

void ReplayPlayer::SwitchCamera() {
    if (!watching_) return;
    if (!orbiting_) {
        Camera* camera = Camera::main(scene());
        // Tested before orbit() is called, so no lens is made when there is no camera to take over
        // or no car to look at.
        if (!camera || !copy_.root()) return;
        FreeOrbitCamera& o = orbit();
        o.target = copy_.root();
        o.takeOver(*camera);
        orbiting_ = true;
    } else {
        if (FreeOrbitCamera* o = orbit_.get()) o->handBack();
        orbiting_ = false;
    }
    updateLabels();
}

void ReplayPlayer::Back() {
    if (!watching_) return;
    watching_ = false;
    playing_ = false;
    // The view is handed back only if the free camera holds it, and before the copy it orbits is
    // destroyed.
    if (orbiting_)
        if (FreeOrbitCamera* o = orbit_.get()) o->handBack();
    orbiting_ = false;
    // The chase camera gets its old target back before the copy is destroyed, so it is not left
    // following an object that is gone; the snap spares it a sweep from the replay's last pose to
    // the real car.
    if (ChaseCamera* c = chase()) {
        c->target = chaseTarget_;
        c->snapBehind();
    }
    copy_.destroy();
    showPlayerCar(true);
    if (RunRecorder* r = recorder()) r->setGhostVisible(true);
    if (Object* b = bar.get()) b->setActive(false);
    if (Object* panel = hiddenPanel_.get()) panel->setActive(true);
    // Emptied so that a later replay that finds no active panel does not bring this one back.
    hiddenPanel_ = Ref<Object>();
}

// The car itself stays where the run ended; only its look is put away while the copy plays.
void ReplayPlayer::showPlayerCar(bool shown) {
    if (!shown) {
        // Starts from empty lists, so showing the car again touches only what this call switches
        // off.
        hiddenRenderers_.clear();
        hiddenLights_.clear();
        auto* package = scene().findSystem<VehiclePackage>();
        Vehicle* vehicle = package ? package->activePlayerVehicle() : nullptr;
        Object* car = vehicle ? &vehicle->object() : scene().findWithTag("Player");
        if (!car) return;
        // Only renderers that are on now are switched off and remembered; a part that was already
        // hidden stays hidden when the car is shown again. The lights below follow the same rule.
        for (MeshRenderer* r : car->getAllInChildren<MeshRenderer>())
            if (r->enabled()) {
                r->setEnabled(false);
                hiddenRenderers_.push_back(r);
            }
        for (Light* l : car->getAllInChildren<Light>())
            if (l->enabled()) {
                l->setEnabled(false);
                hiddenLights_.push_back(l);
            }
        return;
    }
    // A part destroyed during the replay gives null here and is passed over.
    for (const Ref<MeshRenderer>& r : hiddenRenderers_)
        if (MeshRenderer* m = r.get()) m->setEnabled(true);
    for (const Ref<Light>& l : hiddenLights_)
        if (Light* light = l.get()) light->setEnabled(true);
    hiddenRenderers_.clear();
    hiddenLights_.clear();
}

void ReplayPlayer::updateLabels() {
    setWords(playLabel.get(), playing_ ? "PAUSE" : "PLAY");
    setWords(cameraLabel.get(), orbiting_ ? "CHASE CAMERA" : "FREE CAMERA");
    // The speeds set here are 0.5, 1 and 2, so the limits 0.75 and 1.5 lie between them and no
    // exact float comparison is needed.
    setText(speedText.get(), speed_ < 0.75f ? "×0.5" : speed_ > 1.5f ? "×2" : "×1");
    const RunRecorder* r = recorder();
    // Without a recorder the total reads as zero and the labels are still written.
    const float total = r ? r->run().seconds() : 0.0f;
    setText(timeText.get(),
            RaceClock::formatTime(static_cast<float>(at_)) + " / " + RaceClock::formatTime(total));
}

} // namespace kerbside
