/*
 * Handles a press on a colour button: the id is checked, stored for the current car, then shown on
 * the glow material. Storing comes before the search for the neon object, so the choice is kept
 * even when there is nothing to show it on.
 */
#include "tuning/NeonColorPicker.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "tuning/NeonColorLoader.h"

namespace kerbside {

void NeonColorPicker::SetColor(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        logging::warning(object().path() + ": NeonColorPicker has no colour " + std::to_string(id));
        return;
    }
    int car = store().getInt(keys::carId, 0);
    store().setInt(keys::neonColor(std::to_string(car)), id);
    Object* neon = scene().findWithTag("Neon");
    NeonColorLoader* loader = neon ? neon->get<NeonColorLoader>() : nullptr;
    if (!loader) {
        logging::warning("NeonColorPicker: no object tagged \"Neon\" with a NeonColorLoader");
        return;
    }
    // The colour comes from this table, while NeonColorLoader reads its own at start; the two must
    // agree for the same id to look the same.
    if (loader->mat) loader->mat->setColor(Colors[id]);
}

void NeonColorPicker::describe(TypeBuilder<NeonColorPicker>& t) {
    t.field("Colors", &NeonColorPicker::Colors);
    t.method("SetColor", &NeonColorPicker::SetColor);
}

} // namespace kerbside
