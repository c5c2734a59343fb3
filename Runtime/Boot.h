#pragma once
#include <memory>

#include "Runtime/InitLogic/InitSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Runtime {

// The entry component of the first scene: sets the frame policy, makes itself the host of every
// frame routine, shows the loading window and runs the start-up pipeline.
class Boot : public Quenda::Toolkit::SingletonUtils::SingletonComponent<Boot> {
  public:
    ENGINE_COMPONENT("Runtime", "Boot")

    bool IsDestroyOnLoad() const override { return false; }
    void QuitApplication();

    InitLogic::InitSystem* GetInitSystem() const { return initSystem.get(); }
    static constexpr const char* BuildPipeline = "BuiltinBuildPipeline";

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    bool isAndroidTest = false;
    std::unique_ptr<InitLogic::InitSystem> initSystem;
    Engine::Ref<Engine::SceneObject> dontDestroyObject;
};

}  // namespace Runtime
