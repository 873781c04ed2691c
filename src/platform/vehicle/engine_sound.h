#pragma once
// The player car's engine note: plays the looping AudioSource on its own object while the
// active player vehicle's engine turns, its pitch following the revs, and stops it when the
// engine stops or the tank runs dry.
//
//   {"name": "EngineSound", "components": [
//       {"type": "AudioSource", "clip": "audio/engine_loop.wav", "loop": true,
//        "playOnAwake": false},
//       {"type": "EngineSound"}]}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class AudioSource;

class EngineSound : public Component {
public:
    float idlePitch = 0.6f;      // at 0 rpm
    float pitchPerRpm = 0.0002f; // rises 1 per 5000 rpm

    void onCreate() override;
    void onFrame() override;

    static void describe(TypeBuilder<EngineSound>& t);

private:
    Ref<AudioSource> source_;
};

} // namespace kerbside
