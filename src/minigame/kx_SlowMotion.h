#pragma once
// Slows the game for a while: the time scale drops, and after the given real seconds it is
// 1 again. If the game was paused meanwhile (time scale 0) it stays paused; Cancel ends it
// at once with the time scale 1.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class kx_CameraShake;

class kx_SlowMotion : public Component {
public:
    int shakePreset = 2; // played when a slow motion asks for a shake

    void DoSlowMotion(float seconds, float timeScale, bool shake);
    void Cancel();
    bool active() const { return active_; }

    void onFrame() override;
    static void describe(TypeBuilder<kx_SlowMotion>& t);

private:
    bool active_ = false;
    double endsAt_ = 0.0; // real time
};

} // namespace kerbside
