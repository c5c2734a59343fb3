#pragma once
// Owner of the named asset packages and of the asset settings. One per process.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetPackage.h"

namespace Engine {

class AssetSystem {
  public:
    static void Initialize();
    static bool IsInitialized();
    // Forgets every package and setting; for tests and shutdown.
    static void Destroy();

    // Throws InvalidOperationError when the system is not initialized or the name is taken.
    static std::shared_ptr<AssetPackage> CreatePackage(const std::string& name);
    // None when there is no package of that name.
    static std::shared_ptr<AssetPackage> GetPackage(const std::string& name);
    static void SetDefaultPackage(std::shared_ptr<AssetPackage> package);
    // None until a default package is set.
    static std::shared_ptr<AssetPackage> DefaultPackage();

    // Content folder read by editor simulation; "content" in the working directory by default.
    static void SetContentRoot(std::filesystem::path path);
    static std::filesystem::path ContentRoot();
    // The packed pictures (atlases and their sheets) that editor simulation reads beside
    // content/, since the SVGs themselves are not assets; atlases/ beside the executable by default.
    static void SetAtlasRoot(std::filesystem::path path);
    static std::filesystem::path AtlasRoot();
    // Bundle folder read by offline play; bundles/ beside the executable by default.
    static void SetBundleRoot(std::filesystem::path path);
    static std::filesystem::path BundleRoot();
};

}  // namespace Engine
