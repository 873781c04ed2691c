#pragma once
// One camera shake: how far and for how long.

#include "platform/data/type_builder_fwd.h"

namespace kerbside {

struct ShakePreset {
    float amplitude = 0.1f; // world units
    float duration = 0.3f;  // real seconds
    static void describe(TypeBuilder<ShakePreset>& t);
};

} // namespace kerbside
