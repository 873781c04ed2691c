#pragma once
// Records the player's run in a parking level, a race or an off-road level, keeps the best
// one as the level's ghost and drives that ghost beside the player on the next attempt.
//
// Every physics step from the start of the scene until a result panel shows, the player's
// car's pose goes into the run (in memory). When `finishPanel` shows, the run was finished
// (a parking level won, a race or an off-road level driven to the end); any of `endPanels`
// ends it unfinished. A finished run becomes the ghost when it is better: in a parking
// level exactly when the win wrote a new best time, in a race or off-road level when it
// took less time than the ghost. A level with no usable ghost takes the next finished run.
// The ghost is written in the same frame as the win (this checks in the late frame, after
// the win's sequence ran), so one commit holds the best time and its ghost together.
//
// The ghost car is a see-through copy of the recorded car, with no collider, starting with
// the run and holding its last pose once its run is over; the settings' "Ghost: Off" hides it.

#include "driving/car_copy.h"
#include "driving/run_recording.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <optional>
#include <string>
#include <vector>

namespace kerbside {

class Object;
class Vehicle;

class RunRecorder : public Component {
public:
    int kind = 0; // RunKind: 0 parking level, 1 race, 2 off-road level
    Ref<Object> finishPanel;
    std::vector<Ref<Object>> endPanels;
    float ghostOpacity = 0.35f;

    // The run being driven, or the one just driven once it ended.
    const RunRecording& run() const { return run_; }
    bool recording() const { return active_ && !ended_; }
    bool ended() const { return ended_; }
    bool finished() const { return finished_; }
    // The level's ghost as it was when the run started, or null.
    const RunRecording* ghost() const { return ghost_ ? &*ghost_ : nullptr; }
    Object* ghostCar() const { return ghostCar_.root(); }
    // Hides the ghost car (while a replay plays) or shows it again.
    void setGhostVisible(bool visible) { ghostCar_.setVisible(visible); }
    // Whether this run replaced the ghost.
    bool wroteGhost() const { return wroteGhost_; }
    // The store key of this level's ghost; empty where nothing is recorded (free roam).
    const std::string& ghostKey() const { return key_; }

    void onStart() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

    static void describe(TypeBuilder<RunRecorder>& t);

private:
    void loadGhost();
    void makeGhostCar(const Vehicle& player);
    void end(bool finished);
    bool betterThanGhost() const;
    float parkingTimeLeft() const;

    bool active_ = false;
    bool ended_ = false;
    bool finished_ = false;
    bool full_ = false;
    bool wroteGhost_ = false;
    bool ghostShown_ = false;
    bool ghostTried_ = false;
    std::string key_;
    std::int32_t level_ = 0;
    // The parking level's best time when the run started: a win that changes it is a new best.
    float bestMinutes_ = 0.0f, bestSeconds_ = 0.0f;
    RunRecording run_;
    std::optional<RunRecording> ghost_;
    CarCopy ghostCar_;
    std::size_t ghostStep_ = 0;
};

} // namespace kerbside
