/*
 * Resolves a sprite name to its sprite and image through the default package. Current hands out
 * the cache that belongs to that package; Find then goes from the name to its index entry, to the
 * sheet, to the sprite, and remembers the outcome whether or not it succeeded. The cache is one
 * static object without a lock, so calls belong on one thread.
 */
#include "engine/assets/SpriteLibrary.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteIndexAsset.h"
#include "engine/assets/SpriteSheetAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

struct Cache {
    const AssetPackage* raw = nullptr;
    std::weak_ptr<AssetPackage> package;
    std::shared_ptr<SpriteIndexAsset> index;
    // A null value marks a name that was looked up without success, so later calls skip the
    // search.
    std::unordered_map<std::string, std::shared_ptr<const SpriteAsset>> sprites;
    // Shared by Find and TextureOf: a name gets one error per cache, whichever of them fails
    // first.
    std::unordered_set<std::string> reported;
};

// The cache of the current default package; a new package (a test, a restart) starts afresh.
Cache& Current(std::shared_ptr<AssetPackage>& package) {
    static Cache cache;
    package = AssetSystem::DefaultPackage();
    // A new package may be allocated at the address of a freed one, so equal pointers are not
    // enough and an expired weak_ptr also starts afresh. With no package both pointers are null
    // and the empty cache is kept.
    if (cache.raw != package.get() || (package && cache.package.expired())) {
        cache = Cache{};
        cache.raw = package.get();
        cache.package = package;
        // The index is looked for only here, so one that is absent now stays absent until the
        // package changes.
        if (package && package->Contains(SpriteIndexAsset::Address))
            cache.index = std::dynamic_pointer_cast<SpriteIndexAsset>(
                package->LoadAssetSync(SpriteIndexAsset::Address));
    }
    return cache;
}

void ReportOnce(Cache& cache, const std::string& name, const std::string& problem) {
    if (cache.reported.insert(name).second)
        Debug::LogError("Sprite '" + name + "' has no picture: " + problem);
}

}  // namespace

bool SpriteLibrary::Ready() {
    auto package = AssetSystem::DefaultPackage();
    return package && package->IsInitialized();
}

std::shared_ptr<const SpriteAsset> SpriteLibrary::Find(const std::string& name) {
    if (!Ready())
        return nullptr;
    std::shared_ptr<AssetPackage> package;
    Cache& cache = Current(package);
    if (auto it = cache.sprites.find(name); it != cache.sprites.end())
        return it->second;
    std::shared_ptr<const SpriteAsset> found;
    if (!cache.index) {
        ReportOnce(cache, name, "the package has no sprite index");
    } else if (auto sheetName = cache.index->SheetOfSprite.find(name);
               sheetName == cache.index->SheetOfSprite.end()) {
        ReportOnce(cache, name, "no sheet holds it");
    } else if (auto sheet =
                   std::dynamic_pointer_cast<SpriteSheetAsset>(package->LoadAssetSync(sheetName->second));
               !sheet) {
        ReportOnce(cache, name, "its sheet '" + sheetName->second + "' does not load");
    } else {
        // The loop has no break: if a sheet lists a name twice, the last one is returned.
        for (auto& sprite : sheet->Sprites)
            if (sprite->Name() == name)
                found = sprite;
        if (!found)
            ReportOnce(cache, name, "its sheet '" + sheetName->second + "' does not hold it");
    }
    cache.sprites.emplace(name, found);
    return found;
}

std::shared_ptr<const TextureAsset> SpriteLibrary::TextureOf(const SpriteAsset& sprite) {
    std::shared_ptr<AssetPackage> package;
    Cache& cache = Current(package);
    std::shared_ptr<const TextureAsset> texture;
    // Images are not kept in this cache; each call asks the package again.
    if (package && package->Contains(sprite.TextureAddress))
        texture = std::dynamic_pointer_cast<TextureAsset>(package->LoadAssetSync(sprite.TextureAddress));
    if (!texture)
        ReportOnce(cache, sprite.Name(), "its image '" + sprite.TextureAddress + "' is not in the package");
    return texture;
}

bool SpriteLibrary::Indexed(const std::string& name) {
    std::shared_ptr<AssetPackage> package;
    Cache& cache = Current(package);
    return cache.index && cache.index->SheetOfSprite.contains(name);
}

}  // namespace Engine
