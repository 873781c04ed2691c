/*
 * Keeps a number inside the slider's range: both setters pass it through clamp(), and setValue()
 * alone notifies, after storing the new value.
 */
#include "platform/ui/slider.h"

#include "platform/data/registry.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

float Slider::clamp(float v) const {
    // std::clamp would let NaN through, and NaN equals nothing, so setValue() would notify on
    // every call.
    if (!std::isfinite(v)) v = minValue;
    // std::clamp needs the lower bound first, and a slider may run from 10 down to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clamp(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clamp(v);
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // Works for a reversed range too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return span == 0.0f ? 0.0f : (value_ - minValue) / span;
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("interactable", &Slider::interactable);
    t.field("value", &Slider::value_);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.method("SetValue", &Slider::setValue);
}

} // namespace kerbside
