#pragma once
// Plays the run just driven again, from a result panel's REPLAY: a solid copy of the car
// drives the recorded poses while the car itself and the ghost are hidden, seen from the
// chase camera or from the free orbit camera (drag to turn, wheel to zoom). The bar under it
// pauses and plays, sets ×0.5, ×1 or ×2, switches the camera, and BACK puts the result panel
// back as it was (the scene's RunRecorder names the result panels). The replay runs on real
// time and holds its last pose at the end (PLAY starts it again).
//
//   {"type": "ReplayPlayer", "bar": "@Bar", "playLabel": "@Bar/PlayButton/Label", ...}

#include "driving/car_copy.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class ChaseCamera;
class FreeOrbitCamera;
class Light;
class MeshRenderer;
class Object;
class RunRecorder;
class Text;

class ReplayPlayer : public Component {
public:
    Ref<Object> bar;       // the controls, shown while replaying
    Ref<Text> playLabel;   // "PAUSE" while playing, "PLAY" while not
    Ref<Text> speedText;   // "×1"
    Ref<Text> timeText;    // "0:04.2 / 0:17.7"
    Ref<Text> cameraLabel; // names the camera a press switches to

    void Watch();
    void PlayPause();
    void Slower() { setSpeed(0.5f); }
    void Normal() { setSpeed(1.0f); }
    void Faster() { setSpeed(2.0f); }
    void SwitchCamera();
    void Back();

    bool watching() const { return watching_; }
    bool playing() const { return playing_; }
    float speed() const { return speed_; }
    double at() const { return at_; }
    bool orbiting() const { return orbiting_; }
    Object* car() const { return copy_.root(); }

    void onFrame() override;

    static void describe(TypeBuilder<ReplayPlayer>& t);

private:
    void setSpeed(float speed);
    void showPlayerCar(bool shown);
    void updateLabels();
    RunRecorder* recorder() const;
    ChaseCamera* chase() const;
    FreeOrbitCamera& orbit();

    bool watching_ = false;
    bool playing_ = false;
    bool orbiting_ = false;
    float speed_ = 1.0f;
    double at_ = 0.0;
    CarCopy copy_;
    Ref<Object> hiddenPanel_;
    Ref<Object> chaseTarget_; // what the chase camera followed before
    std::vector<Ref<MeshRenderer>> hiddenRenderers_;
    std::vector<Ref<Light>> hiddenLights_;
    Ref<FreeOrbitCamera> orbit_;
};

} // namespace kerbside
