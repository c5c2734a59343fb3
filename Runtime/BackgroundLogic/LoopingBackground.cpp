/*
 * Scrolls a sibling image by advancing its texture offset each frame while movement is on.
 */
#include "Runtime/BackgroundLogic/LoopingBackground.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Runtime::BackgroundLogic::LoopingBackground)

namespace Runtime::BackgroundLogic {

void LoopingBackground::Configure(const Engine::TemplateFields& fields) {
    scrollSpeed = fields.GetFloat("scrollSpeed", scrollSpeed);
}

void LoopingBackground::OnStart() {
    image = GetSceneObject().GetComponent<Engine::Image>();
    offset = {0, 0};
}

void LoopingBackground::OnUpdate() {
    if (!canMove)
        return;
    // With scrollSpeed 50 and a 0.02 s frame, the offset grows by 0.001, so one full pass takes 20
    // s.
    offset.x += scrollSpeed * Engine::Time::DeltaTime() * 0.001f;
    if (offset.x > 1)
        offset.x -= 1;
    image->SetTextureOffset(offset);
}

void LoopingBackground::OnDestroy() {
    // The image can be gone before this component at teardown.
    if (Engine::Image* target = image.Get())
        target->SetTextureOffset({0, 0});
}

}  // namespace Runtime::BackgroundLogic
