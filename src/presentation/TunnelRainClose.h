#pragma once
// A trigger volume spanning a tunnel: no rain or snow falls on the player's car inside it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

namespace kerbside {

class Object;

class TunnelRainClose : public Component {
public:
    Ref<Object> Rain;
    Ref<Object> Snow;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(TypeBuilder<TunnelRainClose>& t);

private:
    void show(Ref<Object>& effect, const char* what, bool visible);
    MissingOnce missing_;
};

} // namespace kerbside
