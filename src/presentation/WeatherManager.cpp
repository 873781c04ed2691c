/*
 * Switches the rain and snow objects from the stored weather at start, and again on each call of
 * SetWeather.
 */
#include "presentation/WeatherManager.h"

#include "core/save_keys.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"

namespace kerbside {

void WeatherManager::describe(TypeBuilder<WeatherManager>& t) {
    t.field("rain", &WeatherManager::rain);
    t.field("snow", &WeatherManager::snow);
    t.method("SetWeather", &WeatherManager::SetWeather);
}

void WeatherManager::onStart() {
    SetWeather(store().getInt(keys::weatherIndex, 0));
}

void WeatherManager::SetWeather(int weatherIndex) {
    // False is passed on too, so going from 1 to 2 hides the rain; a missing object does not stop
    // the other.
    if (Object* r = rain.get())
        r->setActive(weatherIndex == 1);
    else
        missing_.report(*this, "rain object", "rain is not switched");
    if (Object* s = snow.get())
        s->setActive(weatherIndex == 2);
    else
        missing_.report(*this, "snow object", "snow is not switched");
}

} // namespace kerbside
