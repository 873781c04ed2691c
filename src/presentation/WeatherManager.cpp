/*
 * Switches the rain and snow objects to match a weather index, which comes from the store at start
 * or from a caller of SetWeather().
 */
#include "presentation/WeatherManager.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "presentation/weather.h"

namespace kerbside {

void WeatherManager::describe(TypeBuilder<WeatherManager>& t) {
    t.field("rain", &WeatherManager::rain);
    t.field("snow", &WeatherManager::snow);
    t.method("SetWeather", &WeatherManager::SetWeather);
}

void WeatherManager::onStart() {
    SetWeather(static_cast<int>(storedWeather(store())));
}

void WeatherManager::SetWeather(int weatherIndex) {
    const auto weather = static_cast<Weather>(weatherIndex);
    // Both objects are written on every call, so going from 1 to 2 hides the rain as well as
    // showing the snow.
    if (Object* r = rain.get())
        r->setActive(weather == Weather::Rain);
    else
        missing_.report(*this, "rain object", "rain is not switched");
    if (Object* s = snow.get())
        s->setActive(weather == Weather::Snowfall);
    else
        missing_.report(*this, "snow object", "snow is not switched");
}

} // namespace kerbside
