/*
 * Puts the car's stored neon colour on the glow material once, at start.
 */
#include "tuning/NeonColorLoader.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "platform/store/store.h"

namespace kerbside {

void NeonColorLoader::onStart() {
    int value = store().getInt(keys::neonColor(CarID), 0);
    // Both limits apply: with ten colours, id 8 is still refused because glowColorCount is 8. The
    // material then keeps its colour.
    if (value < 0 || value >= glowColorCount || value >= static_cast<int>(Colors.size())) return;
    if (mat) mat->setColor(Colors[value]);
}

void NeonColorLoader::describe(TypeBuilder<NeonColorLoader>& t) {
    t.field("Colors", &NeonColorLoader::Colors);
    t.field("mat", &NeonColorLoader::mat);
    t.field("CarID", &NeonColorLoader::CarID);
}

} // namespace kerbside
