#include "presentation/TimeOfDayController.h"

#include "core/save_keys.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/sky/sky_system.h"
#include "platform/store/store.h"
#include "presentation/weather.h"

#include <cmath>

namespace kerbside {

void TimeOfDayController::describe(TypeBuilder<TimeOfDayController>& t) {
    t.method("dayButton", &TimeOfDayController::dayButton);
    t.method("sunsetButton", &TimeOfDayController::sunsetButton);
    t.method("nightButton", &TimeOfDayController::nightButton);
    t.method("SaveTimeDay", &TimeOfDayController::SaveTimeDay);
}

SkySystem* TimeOfDayController::sky() {
    SkySystem* s = SkySystem::of(scene());
    if (!s) missing_.report(*this, "sky in the scene", "the time of day is left alone");
    return s;
}

void TimeOfDayController::setAndSave(float time) {
    SkySystem* s = sky();
    if (!s) return;
    s->setTime(time);
    s->apply();
    SaveTimeDay();
}

void TimeOfDayController::SaveTimeDay() {
    if (SkySystem* s = sky()) store().setFloat(keys::saveTime, s->time());
}

void TimeOfDayController::onStart() {
    SkySystem* s = sky();
    if (!s) return;
    Store& st = store();
    if (st.hasKey(keys::saveTime)) {
        const float saved = st.getFloat(keys::saveTime, 0.0f);
        if (!std::isfinite(saved)) {
            logging::warning("stored \"savetime\" is not a number; the sky keeps the scene's time");
        } else {
            s->setTime(std::abs(saved));
            // Twice, as the sky settles its profile on the first pass.
            s->apply();
            s->apply();
        }
    }
    s->setFeature("LightningFeature", storedWeather(st) == Weather::Rain);
}

} // namespace kerbside
