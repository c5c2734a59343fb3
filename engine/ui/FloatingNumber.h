#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class Text;

// A number or a label that rises and fades at a world position, then removes itself.
//
// A FloatingNumber on a template object is a prototype: Spawn creates a new scene object (a
// root of the active scene) carrying a Text and a FloatingNumber that copies the prototype's
// settings, and the caller styles that instance. The prototype itself never moves or fades.
class FloatingNumber : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "FloatingNumber")

    // A copy showing `number` between the texts before and after it.
    FloatingNumber& Spawn(Vector3 worldPosition, int number);
    // A copy showing only the texts before and after (a label).
    FloatingNumber& Spawn(Vector3 worldPosition);

    // The most recent copies of this prototype, oldest first; destroyed ones read as empty.
    const std::vector<Ref<FloatingNumber>>& RecentSpawns() const { return recent; }
    static constexpr std::size_t RecentLimit = 16;

    bool IsInstance() const { return isInstance; }
    bool HasNumber() const { return hasNumber; }
    int Number() const { return number; }
    // The shown string: text before, the number, text after.
    std::string DisplayText() const;

    const std::string& TextBefore() const { return textBefore; }
    void SetTextBefore(std::string text);
    const std::string& TextAfter() const { return textAfter; }
    void SetTextAfter(std::string text);
    Color GetColor() const { return color; }
    void SetColor(Color c);
    float Scale() const { return scale; }
    // Uniform in all axes.
    void SetScale(float s);
    int FontSize() const { return fontSize; }
    float Lifetime() const { return lifetime; }
    void SetLifetime(float seconds) { lifetime = seconds; }
    // How far a copy rises over its lifetime, world units.
    float RiseDistance() const { return riseDistance; }
    float Age() const { return age; }

    void Configure(const TemplateFields& fields) override;

  protected:
    void OnUpdate() override;

  private:
    FloatingNumber& SpawnCopy(Vector3 worldPosition, bool withNumber, int value);
    void Refresh();

    std::string textBefore;
    std::string textAfter;
    Color color{1, 1, 1, 1};
    float scale = 1;
    float lifetime = 1;
    float riseDistance = 0.5f;
    // The copies fade over this last fraction of their lifetime.
    float fadeFraction = 0.5f;
    int fontSize = 36;

    bool isInstance = false;
    bool hasNumber = false;
    int number = 0;
    float age = 0;
    Vector3 origin{};
    Ref<Text> text;
    std::vector<Ref<FloatingNumber>> recent;
};

}  // namespace Engine
