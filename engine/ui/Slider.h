#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ListenerList.h"

namespace Engine {

// A bar with a value between a minimum and a maximum.
class Slider : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Slider")

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Value() const { return value; }
    bool WholeNumbers() const { return wholeNumbers; }
    // A slider that is not interactable only shows its value (a hit-point bar).
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    // Clamps (and rounds for whole numbers); listeners hear a real change only.
    void SetValue(float v);
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    ListenerList<float>& OnValueChanged() { return onValueChanged; }

    void Configure(const TemplateFields& fields) override;

  private:
    float Clamp(float v) const;

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    ListenerList<float> onValueChanged;
};

}  // namespace Engine
