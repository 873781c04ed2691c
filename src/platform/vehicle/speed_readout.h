#pragma once
// Shows the player car's speed on the Text of its own object, e.g. "42 km/h".

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Text;

class SpeedReadout : public Component {
public:
    std::string unit = "km/h";

    void onCreate() override;
    void onFrame() override;

    static void describe(TypeBuilder<SpeedReadout>& t);

private:
    Ref<Text> text_;
    long shown_ = -1;
};

} // namespace kerbside
