#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentCatalog.h"

namespace Engine {

// Packs a catalogue into scrambled bundle files and their manifest in one folder. Bundle files
// left from an earlier pack that the catalogue no longer has are removed; every file is written
// beside its target and renamed over it, and the manifest last, so an interrupted pack never
// leaves a manifest that describes files it did not write.
class BundleBuilder {
  public:
    // Work done once at pack time instead of at every start: a baker turns the source of one
    // kind (a sound recipe, say) into the asset the game loads (the rendered samples).
    struct Baked {
        std::string Kind;
        std::vector<std::byte> Bytes;
    };
    using Baker = std::function<Baked(const CatalogEntry& entry, std::vector<std::byte> source)>;
    using Bakers = std::unordered_map<std::string, Baker>;  // by source kind

    // Throws FormatError naming the file and its problem (unreadable content, a JSON file that is
    // not JSON, a write failure).
    static BundleManifest Build(const ContentCatalog& catalog, const std::filesystem::path& outputDir,
                                std::uint8_t key, const std::string& packageName = "DefaultPackage",
                                const Bakers& bakers = {});
};

}  // namespace Engine
