// packer <content dir> <bundle dir> [--key N]: packs content/ into scrambled bundles and their
// manifest. The SVG pictures become atlases in "atlases/" beside the bundle folder first (the
// game's development mode reads them there too). Any content problem fails the run with the
// file and the problem, which fails the build.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleBuilder.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "tools/packer/AtlasBuilder.h"
#include "tools/packer/ContentValidator.h"

namespace {

// Sounds are rendered from their recipes here, once, so the game only loads samples.
const Engine::BundleBuilder::Bakers Bakers = {
    {"SoundRecipe", [](const Engine::CatalogEntry& entry, std::vector<std::byte> recipe) {
         std::string_view text(reinterpret_cast<const char*>(recipe.data()), recipe.size());
         return Engine::BundleBuilder::Baked{"Sound", Engine::SoundSynth::Render(entry.Address, text)};
     }}};

int Usage() {
    std::fprintf(stderr, "usage: packer <content dir> <bundle dir> [--key N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5)
        return Usage();
    std::filesystem::path content = argv[1];
    std::filesystem::path output = argv[2];
    unsigned long key = BUNDLE_KEY;
    if (argc == 5) {
        if (std::string(argv[3]) != "--key")
            return Usage();
        try {
            key = std::stoul(argv[4], nullptr, 0);
        } catch (const std::exception&) {
            key = 256;
        }
        if (key > 255) {
            std::fprintf(stderr, "packer: error: key must be one byte, got '%s'\n", argv[4]);
            return 2;
        }
    }
    try {
        std::vector<std::string> errors;
        if (!ValidateContent(content, errors)) {
            for (auto& error : errors) std::fprintf(stderr, "packer: error: %s\n", error.c_str());
            return 1;
        }
        auto catalog = Engine::ContentCatalog::Scan(content);
        const std::filesystem::path atlases = std::filesystem::absolute(output).parent_path() / "atlases";
        AtlasBuilder::Build(catalog, atlases);
        catalog.Merge(Engine::ContentCatalog::Scan(atlases));
        auto manifest = Engine::BundleBuilder::Build(catalog, output, static_cast<std::uint8_t>(key),
                                                     "DefaultPackage", Bakers);
        std::size_t assets = 0;
        for (auto& bundle : manifest.Bundles) assets += bundle.Addresses.size();
        std::printf("packer: %zu assets in %zu bundles -> %s\n", assets, manifest.Bundles.size(),
                    output.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packer: error: %s\n", e.what());
        return 1;
    }
}
