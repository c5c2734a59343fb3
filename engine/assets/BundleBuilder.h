#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentCatalog.h"

namespace Engine {

// Packs a catalogue into scrambled bundle files and their manifest in one folder. Bundle files
// left from an earlier pack that the catalogue no longer has are removed; every file is written
// beside its target and renamed over it, and the manifest last, so an interrupted pack never
// leaves a manifest that describes files it did not write.
class BundleBuilder {
  public:
    // Throws FormatError naming the file and its problem (unreadable content, a JSON file that is
    // not JSON, a write failure).
    static BundleManifest Build(const ContentCatalog& catalog, const std::filesystem::path& outputDir,
                                std::uint8_t key, const std::string& packageName = "DefaultPackage");
};

}  // namespace Engine
