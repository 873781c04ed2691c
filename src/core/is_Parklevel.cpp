/*
 * Reads the stored mode once, when the component is created, and applies a table that pairs each
 * interface object with whether it is shown. Parking mode also switches the chase camera to its
 * parking view, if the scene has one.
 */
#include "core/is_Parklevel.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/chase_camera.h"

namespace kerbside {

void is_Parklevel::describe(TypeBuilder<is_Parklevel>& t) {
    t.field("Levels", &is_Parklevel::Levels);
    t.field("parkPanel", &is_Parklevel::parkPanel);
    t.field("controllerPanel", &is_Parklevel::controllerPanel);
    t.field("dashboardPanel", &is_Parklevel::dashboardPanel);
    t.field("optionsPanel", &is_Parklevel::optionsPanel);
    t.field("carenterexit", &is_Parklevel::carenterexit);
    t.field("dooropenButton", &is_Parklevel::dooropenButton);
    t.field("airButton", &is_Parklevel::airButton);
}

void is_Parklevel::onCreate() {
    // A save without the key reads as 0, so parking is the default.
    const int mode = store().getInt("ispark", 0);
    if (mode != 0 && mode != 1) return;
    const bool park = mode == 0;
    struct Row {
        // Used only to name a missing reference in the warning.
        const char* field;
        Object* object;
        bool shown;
    };
    // The rows with a plain true are switched on in both modes, even if they were inactive before.
    // In open-world mode park is false, so the first two rows are hidden and the last three shown.
    const Row rows[] = {
        {"Levels", Levels, park},
        {"parkPanel", parkPanel, park},
        {"controllerPanel", controllerPanel, true},
        {"dashboardPanel", dashboardPanel, true},
        {"optionsPanel", optionsPanel, true},
        {"carenterexit", carenterexit, !park},
        {"dooropenButton", dooropenButton, !park},
        {"airButton", airButton, !park},
    };
    // An empty reference costs a warning, and the remaining rows are still applied.
    for (const Row& row : rows) {
        if (row.object)
            row.object->setActive(row.shown);
        else
            logging::warning(object().path() + ": is_Parklevel has no " + row.field);
    }
    // Parking is played from high behind the car, and backing into a spot must not turn the
    // picture round.
    if (park)
        if (auto* camera = scene().findFirst<ChaseCamera>()) camera->UseParkingView();
}

} // namespace kerbside
