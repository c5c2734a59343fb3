#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/IDecryptionServices.h"

namespace Engine {

// Editor simulation reads content/ directly. An empty root means the asset system's setting.
struct EditorSimulateModeParameters {
    std::filesystem::path ContentRoot;
    // The packer's atlases of content/'s SVG pictures; read when the folder exists.
    std::filesystem::path AtlasRoot{};

    // What editor tooling would build for this pipeline and package: the content folder itself,
    // so there is nothing to build first. The pipeline name only labels the run.
    static EditorSimulateModeParameters Simulate(const std::string& buildPipeline,
                                                 const std::string& packageName);
};

// Offline play reads packed bundles through the game's decryption hook. An empty root means the
// asset system's setting (bundles/ beside the executable).
struct OfflinePlayModeParameters {
    std::filesystem::path BundleRoot;
    std::shared_ptr<IDecryptionServices> DecryptionServices;
};

}  // namespace Engine
