#pragma once
// Shows the scene's rain or snow for the weather the garage chose.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

namespace kerbside {

class Object;

class WeatherManager : public Component {
public:
    Ref<Object> rain;
    Ref<Object> snow;

    // Rain exactly for 1, snow exactly for 2, neither otherwise.
    void SetWeather(int weatherIndex);

    void onStart() override;
    static void describe(TypeBuilder<WeatherManager>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
