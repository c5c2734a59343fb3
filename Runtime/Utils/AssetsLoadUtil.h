#pragma once
// The one way the game loads content: by address, from the default asset package. T is either
// an asset class (Engine::ObjectTemplate, Engine::SpriteAsset, ...) or a game record, which
// stands for the Engine::DataAsset<T> that carries it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Runtime::Utils {

template <class T>
using LoadedAsset = std::conditional_t<std::is_base_of_v<Engine::Asset, T>, T, Engine::DataAsset<T>>;

template <class T>
using AssetAction = std::function<void(std::shared_ptr<LoadedAsset<T>>)>;

class AssetsLoadUtil {
  public:
    // The asset at key as a T; none when the package does not hold it or it is not a T.
    template <class T>
    static std::shared_ptr<LoadedAsset<T>> LoadAsset(const std::string& key) {
        auto package = Package();
        return package ? std::dynamic_pointer_cast<LoadedAsset<T>>(package->LoadAssetSync(key)) : nullptr;
    }

    // A new instance of the object template at key under parent, named name; empty when there
    // is no such template.
    static Engine::Ref<Engine::SceneObject> LoadSceneObject(const std::string& key, const std::string& name,
                                                            Engine::SceneObject* parent);

    // Routine: waits for the asset at key, then hands it to createdAction as a T (none when it
    // could not be loaded or is not a T).
    template <class T>
    static Engine::Routine LoadAssetSync(std::string key, AssetAction<T> createdAction = {}) {
        auto package = Package();
        if (!package)
            co_return;
        auto operation = package->LoadAssetAsync(key);
        co_await *operation;
        if (createdAction)
            createdAction(operation->template ResultAs<LoadedAsset<T>>());
    }

    // Routine: waits for the object template at key and instantiates it under parent as name.
    static Engine::Routine LoadSceneObjectSync(std::string key, std::string name,
                                               Engine::Ref<Engine::SceneObject> parent);

    // Routine: every asset of kind T in the bundle holding childPath, in bundle order, then
    // finishAction when given.
    template <class T>
    static Engine::Routine LoadAllAssetSync(std::string childPath, AssetAction<T> action,
                                            std::function<void()> finishAction = {}) {
        auto package = Package();
        std::vector<std::shared_ptr<Engine::Asset>> assets;
        if (package)
            assets = package->LoadAllAssetsSync(childPath);
        co_await Engine::NextFrame();
        for (auto& asset : assets)
            if (auto typed = std::dynamic_pointer_cast<LoadedAsset<T>>(asset); typed && action)
                action(typed);
        if (finishAction)
            finishAction();
    }

    // Routine: every sub-asset of the asset at childPath that is a T (the sprites of a sheet).
    template <class T>
    static Engine::Routine LoadSubAssetSync(std::string childPath, AssetAction<T> action) {
        auto package = Package();
        std::vector<std::shared_ptr<Engine::Asset>> assets;
        if (package)
            assets = package->LoadSubAssetsSync(childPath);
        co_await Engine::NextFrame();
        for (auto& asset : assets)
            if (auto typed = std::dynamic_pointer_cast<LoadedAsset<T>>(asset); typed && action)
                action(typed);
    }

  private:
    // The default package; logs an error and gives none before start-up has set it.
    static std::shared_ptr<Engine::AssetPackage> Package();
};

}  // namespace Runtime::Utils
