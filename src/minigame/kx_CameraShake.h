#pragma once
// Shakes its object (the camera) by a preset: how far and how long. Real time, so a shake
// started as slow motion begins still plays at full speed.

#include "minigame/ShakePreset.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class kx_CameraShake : public Component {
public:
    std::vector<ShakePreset> presets;

    // A preset outside the list is logged and skipped.
    void Shake(int preset);
    int lastPreset() const { return last_; }

    void onCreate() override;
    void onFrame() override;
    static void describe(TypeBuilder<kx_CameraShake>& t);

private:
    glm::vec3 rest_{0.0f};
    ShakePreset current_;
    float left_ = 0.0f;
    int last_ = -1;
    unsigned seed_ = 12345u;
};

} // namespace kerbside
