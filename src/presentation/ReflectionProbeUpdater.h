#pragma once
// Re-renders a script-driven reflection probe every few frames, so the paint reflects a
// scene that changes without paying for a capture every frame.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

namespace kerbside {

class ReflectionProbe;

class ReflectionProbeUpdater : public Component {
public:
    Ref<ReflectionProbe> m_reflectionProbe; // "ReflectionProbe" in scene files
    int framesPerUpdate = 60;
    int frameCount = 0;

    // Re-renders the probe when one is set and scripts drive it.
    void UpdateReflectionProbe();

    void onFrame() override;
    static void describe(TypeBuilder<ReflectionProbeUpdater>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
