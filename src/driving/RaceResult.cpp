/*
 * Fills in the result panel at the moment it is enabled, with no work per frame; if either label
 * is unset the copy is skipped, while the panels are still hidden and the car still frozen.
 */
#include "driving/RaceResult.h"

#include "driving/level_common.h"
#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace kerbside {

void RaceResult::describe(TypeBuilder<RaceResult>& t) {
    t.field("standingLabel", &RaceResult::standingLabel);
    t.field("standingText", &RaceResult::standingText);
    t.field("drivingPanels", &RaceResult::drivingPanels);
}

void RaceResult::onEnable() {
    if (standingText && standingLabel) standingText->text = standingLabel->text;
    for (Object* panel : drivingPanels)
        setShown(panel, false);
    freezePlayerCar(*this);
}

} // namespace kerbside
