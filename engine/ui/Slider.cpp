/*
 * Keeps a value inside its range and tells listeners when it changes. Changing a bound or the
 * rounding sends the current value through SetValue again, so listeners hear of it if the value
 * has to move.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::Slider)

namespace Engine {

float Slider::Clamp(float v) const {
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    SetValue(value);
}

void Slider::SetValue(float v) {
    float clamped = Clamp(v);
    if (clamped == value)
        return;
    value = clamped;
    onValueChanged.Invoke(Name() + " (Slider)", value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // Works for a reversed range too: from 10 to 0, a value of 7.5 gives 0.25.
    return (value - minValue) / (maxValue - minValue);
}

void Slider::Configure(const TemplateFields& fields) {
    minValue = fields.GetFloat("minValue", minValue);
    maxValue = fields.GetFloat("maxValue", maxValue);
    wholeNumbers = fields.GetBool("wholeNumbers", wholeNumbers);
    interactable = fields.GetBool("interactable", interactable);
    // Comes last because Clamp reads the fields set above.
    value = Clamp(fields.GetFloat("value", value));
}

}  // namespace Engine
