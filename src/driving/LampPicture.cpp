/*
 * Swaps a lamp's texture between its own picture and `lit`, according to the tint.
 */
#include "driving/LampPicture.h"

#include "platform/data/registry.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace kerbside {

void LampPicture::describe(TypeBuilder<LampPicture>& t) {
    t.field("lit", &LampPicture::lit);
}

bool LampPicture::isLit(const glm::vec4& tint) {
    const float high = std::max({tint.r, tint.g, tint.b});
    const float low = std::min({tint.r, tint.g, tint.b});
    // Yellow passes with 1 and about 0.02; white fails on its lowest channel, dim amber on its
    // highest, 0.5.
    return high >= 0.9f && low <= 0.5f;
}

void LampPicture::follow(Image& lamp, const glm::vec4& tint) {
    // Remembered on the first call only, since later the lamp may be carrying `lit`.
    if (!knowsOff_) {
        off_ = lamp.texture;
        knowsOff_ = true;
    }
    lamp.texture = lit && isLit(tint) ? lit : off_;
}

} // namespace kerbside
