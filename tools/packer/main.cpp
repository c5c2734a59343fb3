// packer <content dir> <bundle dir> [--key N] [--performed DIR]: packs content/ into scrambled
// bundles and their manifest. The SVG pictures become atlases in "atlases/" beside the bundle
// folder first (the game's development mode reads them there too). Any content problem fails the
// run with the file and the problem, which fails the build.
// packer --perform <score> <output>: performs one score into the sound asset the bundles carry.
// The build does that once per score, only when the score, the SoundFont or the performer
// changed, and hands the folder to the pack with --performed; a score missing there is
// performed during the pack.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleBuilder.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/music/ScorePerformer.h"
#include "engine/scene/ObjectTemplate.h"
#include "tools/packer/AtlasBuilder.h"
#include "tools/packer/ContentValidator.h"

namespace {

std::vector<std::byte> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + " cannot be read");
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

std::string_view Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Sounds are rendered from their recipes and scores here, once, so the game only loads samples;
// templates and scenes are parsed here, so start-up reads their packed trees instead of JSON.
Engine::BundleBuilder::Bakers BakersFor(const std::filesystem::path& performed) {
    return {{"Template",
             [](const Engine::CatalogEntry& entry, std::vector<std::byte> json) {
                 return Engine::BundleBuilder::Baked{
                     "Template", Engine::ObjectTemplate::ParseText(entry.Address, Text(json))->Packed()};
             }},
            {"Scene",
             [](const Engine::CatalogEntry& entry, std::vector<std::byte> json) {
                 return Engine::BundleBuilder::Baked{
                     "Scene", Engine::SceneTemplate::ParseText(entry.Address, Text(json))->Packed()};
             }},
            {"SoundRecipe",
             [](const Engine::CatalogEntry& entry, std::vector<std::byte> recipe) {
                 return Engine::BundleBuilder::Baked{"Sound",
                                                     Engine::SoundSynth::Render(entry.Address, Text(recipe))};
             }},
            {"Score", [performed](const Engine::CatalogEntry& entry, std::vector<std::byte> score) {
                 const auto done = performed / (entry.Address + ".sound");
                 if (!performed.empty() && std::filesystem::exists(done))
                     return Engine::BundleBuilder::Baked{"Sound", ReadFile(done)};
                 return Engine::BundleBuilder::Baked{
                     "Sound", Engine::ScorePerformer::Render(entry.Address, Text(score),
                                                             Engine::ScorePerformer::DefaultSoundFont())};
             }}};
}

// Written beside the target and renamed over it, so an interrupted render leaves no half file.
void WriteFile(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    const auto partial = std::filesystem::path(file.string() + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error(partial.string() + " cannot be written");
    }
    std::filesystem::rename(partial, file);
}

int Perform(const std::filesystem::path& score, const std::filesystem::path& output) {
    try {
        auto bytes = Engine::ScorePerformer::Render(score.stem().string(), Text(ReadFile(score)),
                                                    Engine::ScorePerformer::DefaultSoundFont());
        std::filesystem::create_directories(std::filesystem::absolute(output).parent_path());
        WriteFile(output, bytes);
        // The key of the score beside its performance, for development mode.
        const std::string key = Engine::ScorePerformer::KeyOf(Text(ReadFile(score)));
        auto keyFile = output;
        WriteFile(keyFile.replace_extension(".key"),
                  std::vector<std::byte>(reinterpret_cast<const std::byte*>(key.data()),
                                         reinterpret_cast<const std::byte*>(key.data() + key.size())));
        std::printf("packer: %s performed -> %s (%zu bytes)\n", score.filename().string().c_str(),
                    output.string().c_str(), bytes.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packer: error: %s: %s\n", score.string().c_str(), e.what());
        return 1;
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: packer <content dir> <bundle dir> [--key N] [--performed DIR]\n"
                 "       packer --perform <score> <output>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--perform")
        return Perform(argv[2], argv[3]);
    if (argc < 3 || argc % 2 == 0)
        return Usage();
    std::filesystem::path content = argv[1];
    std::filesystem::path output = argv[2];
    std::filesystem::path performed;
    unsigned long key = BUNDLE_KEY;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--performed") {
            performed = argv[i + 1];
        } else if (option == "--key") {
            try {
                key = std::stoul(argv[i + 1], nullptr, 0);
            } catch (const std::exception&) {
                key = 256;
            }
            if (key > 255) {
                std::fprintf(stderr, "packer: error: key must be one byte, got '%s'\n", argv[i + 1]);
                return 2;
            }
        } else {
            return Usage();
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
                                                     "DefaultPackage", BakersFor(performed));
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
