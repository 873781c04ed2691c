#pragma once
// A slider between minValue and maxValue.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); notifies when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 along the track.
    float normalizedValue() const;

    static void describe(TypeBuilder<Slider>& t);

private:
    float clamp(float v) const;
    float value_ = 0.0f;
};

} // namespace kerbside
