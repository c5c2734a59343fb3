/*
 * Keeps the process-wide table of packages, the default package and the three folder settings
 * behind static functions. They all work on one shared state object, which is created on first
 * use. Packages can be created only after Initialize, whereas folders may be set before it. An
 * unset folder is stored as an empty path and replaced by its default each time it is read.
 */
#include "engine/assets/AssetSystem.h"

#include <unordered_map>

#include "engine/core/Errors.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct State {
    bool initialized = false;
    std::unordered_map<std::string, std::shared_ptr<AssetPackage>> packages;
    std::shared_ptr<AssetPackage> defaultPackage;
    fs::path contentRoot;
    fs::path bundleRoot;
    fs::path atlasRoot;
};

// Never destroyed: the packages hold every asset for the process, and freeing them one by one
// as the process exits was a seventh of a headless start. Destroy() still empties it.
State& Current() {
    static State& state = *new State;
    return state;
}

// Follows Linux's link to the running executable and takes its folder. If the link cannot be read,
// the working directory is used instead.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

void AssetSystem::Initialize() {
    Current().initialized = true;
}
bool AssetSystem::IsInitialized() {
    return Current().initialized;
}
void AssetSystem::Destroy() {
    // Assigning a fresh state drops the table's references; a package still held elsewhere lives
    // on. It also clears the initialized flag, so CreatePackage throws until Initialize is called
    // again.
    Current() = State{};
}

std::shared_ptr<AssetPackage> AssetSystem::CreatePackage(const std::string& name) {
    auto& state = Current();
    if (!state.initialized)
        throw InvalidOperationError("the asset system is not initialized");
    if (state.packages.contains(name))
        throw InvalidOperationError("package '" + name + "' already exists");
    auto package = std::make_shared<AssetPackage>(name);
    state.packages.emplace(name, package);
    return package;
}

std::shared_ptr<AssetPackage> AssetSystem::GetPackage(const std::string& name) {
    auto& packages = Current().packages;
    auto it = packages.find(name);
    return it == packages.end() ? nullptr : it->second;
}

// Stored apart from the table, so the default need not be a package that GetPackage can find.
void AssetSystem::SetDefaultPackage(std::shared_ptr<AssetPackage> package) {
    Current().defaultPackage = std::move(package);
}

std::shared_ptr<AssetPackage> AssetSystem::DefaultPackage() {
    return Current().defaultPackage;
}

void AssetSystem::SetContentRoot(fs::path path) {
    Current().contentRoot = std::move(path);
}

fs::path AssetSystem::ContentRoot() {
    auto& root = Current().contentRoot;
    // The default is a relative path, so it follows the working directory at the time it is used.
    return root.empty() ? fs::path("content") : root;
}

void AssetSystem::SetAtlasRoot(fs::path path) {
    Current().atlasRoot = std::move(path);
}

fs::path AssetSystem::AtlasRoot() {
    auto& root = Current().atlasRoot;
    return root.empty() ? ExecutableDir() / "atlases" : root;
}

void AssetSystem::SetBundleRoot(fs::path path) {
    Current().bundleRoot = std::move(path);
}

fs::path AssetSystem::BundleRoot() {
    auto& root = Current().bundleRoot;
    return root.empty() ? ExecutableDir() / "bundles" : root;
}

}  // namespace Engine
