/*
 * Hides the falling rain or snow when the player's car enters the trigger and shows it again when
 * the car leaves. In those two weathers only the matching effect is touched, so leaving the tunnel
 * in rain cannot start the snow.
 */
#include "presentation/TunnelRainClose.h"

#include "platform/data/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "presentation/weather.h"

namespace kerbside {

void TunnelRainClose::describe(TypeBuilder<TunnelRainClose>& t) {
    t.field("Rain", &TunnelRainClose::Rain);
    t.field("Snow", &TunnelRainClose::Snow);
}

// An empty reference is reported under `what` and otherwise ignored, so a scene may lack either
// effect.
void TunnelRainClose::show(Ref<Object>& effect, const char* what, bool visible) {
    if (Object* o = effect.get())
        o->setActive(visible);
    else
        missing_.report(*this, what, "the tunnel leaves it alone");
}

// The weather is read at each contact: it is the garage's choice, never changed in a drive.
void TunnelRainClose::onTriggerEnter(Collider& other) {
    const Weather weather = storedWeather(store());
    if (!other.object().compareTag("Player")) return;
    if (weather == Weather::Rain) show(Rain, "Rain object", false);
    if (weather == Weather::Snowfall) show(Snow, "Snow object", false);
}

void TunnelRainClose::onTriggerExit(Collider& other) {
    const Weather weather = storedWeather(store());
    if (weather == Weather::Clear) {
        // Clear weather: whatever leaves, both stay off.
        show(Rain, "Rain object", false);
        show(Snow, "Snow object", false);
        return;
    }
    if (!other.object().compareTag("Player")) return;
    // Mirrors onTriggerEnter(): what was hidden there is shown here. SnowCovered matches neither
    // line, so nothing starts to fall.
    if (weather == Weather::Rain) show(Rain, "Rain object", true);
    if (weather == Weather::Snowfall) show(Snow, "Snow object", true);
}

} // namespace kerbside
