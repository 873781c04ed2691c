#pragma once
// Speaker cones that thump with the music: on a bass hit the cone drops to at most its own
// size and shrinks, between hits it is at least its own size and grows. The bass is the sum
// of the lowest three bins of the "MusicPlayer" source's spectrum.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "presentation/weather_log.h"

#include <glm/glm.hpp>

namespace kerbside {

class MusicBassMotion : public Component {
public:
    float bassThreshold = 0.5f;
    float maxScale = 2.0f;
    float minScale = 1.0f;
    float scaleSpeed = 0.1f;
    bool scaleOnX = true;
    bool scaleOnY = true;
    bool scaleOnZ = true;
    glm::vec3 initialScale{1.0f};
    bool isBassHit = false;

    // One frame of `dt` seconds.
    void step(float dt);

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<MusicBassMotion>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
