/*
 * Binds the two numbers of a camera shake to the field names amplitude and duration.
 */
#include "minigame/ShakePreset.h"

#include "platform/data/registry.h"

namespace kerbside {

void ShakePreset::describe(TypeBuilder<ShakePreset>& t) {
    t.field("amplitude", &ShakePreset::amplitude);
    t.field("duration", &ShakePreset::duration);
}

} // namespace kerbside
