/*
 * Brings the stored time of day back to the sky at start and lets the buttons change it. A button
 * goes through setAndSave(), which sets and applies the time, stores it and then moves the mark;
 * onStart() goes the other way, from store to sky, and writes nothing back. Without a sky, both
 * stop before changing anything.
 */
#include "presentation/TimeOfDayController.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/sky/sky_system.h"
#include "platform/store/store.h"
#include "presentation/weather.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void TimeOfDayController::describe(TypeBuilder<TimeOfDayController>& t) {
    t.field("marks", &TimeOfDayController::marks);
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
    showMark();
}

void TimeOfDayController::showMark() {
    SkySystem* s = SkySystem::of(scene());
    if (!s) return;
    // Nearest round the clock: just before midnight is nearer night than day.
    const float presets[] = {0.5f, 0.19f, 0.88f};
    std::size_t best = 0;
    float bestGap = 2.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        // The gap is measured both ways round a day of length 1, so it is at most 0.5. At time
        // 0.02 the gaps are 0.48 to day, 0.17 to sunset and 0.86, turned into 0.14, to night:
        // night wins across midnight.
        float gap = std::fmod(std::abs(s->time() - presets[i]), 1.0f);
        gap = std::min(gap, 1.0f - gap);
        if (gap < bestGap) bestGap = gap, best = i;
    }
    // The index links marks to presets, so `marks` must keep the order of the presets; empty
    // entries are skipped.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (Object* m = marks[i].get()) m->setActive(i == best);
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
            // A negative stored time loses its sign: -0.3 is set as 0.3.
            s->setTime(std::abs(saved));
            // Twice, as the sky settles its profile on the first pass.
            s->apply();
            s->apply();
        }
    }
    // Runs whether or not a time was stored, so lightning is also switched off when the weather is
    // not rain.
    s->setFeature("LightningFeature", storedWeather(st) == Weather::Rain);
    showMark();
}

} // namespace kerbside
