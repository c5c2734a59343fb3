/*
 * Shows short-lived texts that rise and fade, with settings copied from a template component.
 * Spawn builds a new object with its own Text and FloatingNumber; OnUpdate ages the copy, moves it
 * and finally marks it for destruction, while Refresh pushes text, colour and scale out. The
 * isInstance flag separates the two roles: the template itself neither animates nor refreshes.
 */
#include "engine/ui/FloatingNumber.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Engine::FloatingNumber)

namespace Engine {

FloatingNumber& FloatingNumber::Spawn(Vector3 worldPosition, int value) {
    return SpawnCopy(worldPosition, true, value);
}

FloatingNumber& FloatingNumber::Spawn(Vector3 worldPosition) {
    return SpawnCopy(worldPosition, false, 0);
}

FloatingNumber& FloatingNumber::SpawnCopy(Vector3 worldPosition, bool withNumber, int value) {
    SceneObject& object = World::Current().CreateObject(GetSceneObject().Name());
    object.SetLayer(GetSceneObject().Layer());
    // The object was created without a parent, so its local position equals the world position.
    object.GetTransform().SetLocalPosition(worldPosition);
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(fontSize);
    // The template's text gives the copies their outline, so numbers read on any ground.
    if (const Text* own = GetSceneObject().GetComponent<Text>())
        label.SetOutline(own->OutlineColor(), own->OutlineWidth());

    FloatingNumber& copy = object.AddComponent<FloatingNumber>();
    copy.textBefore = textBefore;
    copy.textAfter = textAfter;
    copy.color = color;
    copy.scale = scale;
    copy.lifetime = lifetime;
    copy.riseDistance = riseDistance;
    copy.fadeFraction = fadeFraction;
    copy.fontSize = fontSize;
    // This and the text reference must be set before Refresh, which returns early without
    // isInstance and cannot update the label without text.
    copy.isInstance = true;
    copy.hasNumber = withNumber;
    copy.number = value;
    copy.origin = worldPosition;
    copy.text = &label;
    copy.Refresh();

    // Bounds the list by dropping the oldest entry; this does not destroy that copy's object.
    if (recent.size() == RecentLimit)
        recent.erase(recent.begin());
    recent.emplace_back(&copy);
    return copy;
}

std::string FloatingNumber::DisplayText() const {
    return textBefore + (hasNumber ? std::to_string(number) : std::string()) + textAfter;
}

// On a template the setters only store the value for later copies; on a copy, Refresh shows it at
// once.
void FloatingNumber::SetTextBefore(std::string value) {
    textBefore = std::move(value);
    Refresh();
}

void FloatingNumber::SetTextAfter(std::string value) {
    textAfter = std::move(value);
    Refresh();
}

void FloatingNumber::SetColor(Color c) {
    color = c;
    Refresh();
}

void FloatingNumber::SetScale(float s) {
    scale = s;
    Refresh();
}

void FloatingNumber::Refresh() {
    if (!isInstance)
        return;
    GetTransform().SetLocalScale({scale, scale, scale});
    Text* label = text.Get();
    if (!label)
        return;
    label->SetText(DisplayText());
    // A lifetime of 0 or less counts as finished, which also avoids the division.
    float progress = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    float fadeStart = 1.0f - fadeFraction;
    // With fadeFraction 0.25 the fade starts at 0.75, so progress 0.9 gives 1 - 0.15 / 0.25 = 0.4.
    // A fraction of 0 keeps full alpha and skips the division.
    float alpha =
        progress <= fadeStart || fadeFraction <= 0 ? 1.0f : 1.0f - (progress - fadeStart) / fadeFraction;
    label->SetColor({color.r, color.g, color.b, color.a * alpha});
}

void FloatingNumber::OnUpdate() {
    if (!isInstance || GetSceneObject().IsDestroyMarked())
        return;
    age += Time::DeltaTime();
    float progress = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
    // Computed from origin rather than added up, so rounding does not build up and any outside
    // move of the copy is overwritten.
    GetTransform().SetLocalPosition(
        {origin.x, origin.y + riseDistance * Evaluate(Ease::OutQuad, progress), origin.z});
    Refresh();
    // Destroy only marks the object, hence the mark test at the top of this method.
    if (age >= lifetime)
        World::Current().Destroy(GetSceneObject());
}

void FloatingNumber::Configure(const TemplateFields& fields) {
    textBefore = fields.GetString("textBefore", textBefore);
    textAfter = fields.GetString("textAfter", textAfter);
    color = fields.GetColor("color", color);
    scale = fields.GetFloat("scale", scale);
    lifetime = fields.GetFloat("lifetime", lifetime);
    riseDistance = fields.GetFloat("riseDistance", riseDistance);
    // Clamped so that the fade start in Refresh stays within [0, 1].
    fadeFraction = std::clamp(fields.GetFloat("fadeFraction", fadeFraction), 0.0f, 1.0f);
    fontSize = fields.GetInt("fontSize", fontSize);
}

}  // namespace Engine
