#pragma once
// The bar that names the driving keys in a player's first drives. Each of its keys (throttle,
// brake, steer left, steer right, handbrake) counts as learnt once it has driven the car, and
// the store remembers which; the bar goes for good once all of them have. It also stays away
// while the on-screen driving controls are drawn, which need no keys.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <string_view>

namespace kerbside {

class Object;

inline constexpr std::string_view keyHintsLearntKey = "KeyHintsLearnt";

class KeyHintBar : public Component {
public:
    Ref<Object> bar; // the bar shown and hidden (not this component's own object)

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<KeyHintBar>& t);

    static constexpr int allLearnt = 0x1f;

private:
    void show();
};

} // namespace kerbside
