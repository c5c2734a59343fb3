#include "tools/packer/ContentValidatorAssets.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/scene/ObjectTemplate.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::byte> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

// The game finds a window's parts by path from its code, so a window without children cannot work.
void CheckWindow(const Engine::ObjectTemplate& window, const std::string& file,
                 std::vector<std::string>& errors) {
    if (window.RootChildCount() == 0)
        errors.push_back(file + ": children: a window template needs its children");
}

}  // namespace

bool ValidateAssetsLoad(const fs::path& contentDir, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    Engine::ContentCatalog catalog;
    try {
        catalog = Engine::ContentCatalog::Scan(contentDir);
    } catch (const std::exception& e) {
        errors.push_back(e.what());
        return false;
    }
    for (auto& bundle : catalog.Bundles()) {
        for (auto& entry : bundle.Entries) {
            const std::string file = fs::relative(entry.File, contentDir).generic_string();
            // Data records are read, with their cross-references, by ValidateContent; a kind the
            // game has no loader for is a source the packer converts before packing.
            if (file.rfind("data/", 0) == 0 || !Engine::AssetKindRegistry::IsRegistered(entry.Kind))
                continue;
            try {
                auto asset =
                    Engine::AssetKindRegistry::Create(entry.Kind, entry.Address, ReadBytes(entry.File));
                if (auto object = std::dynamic_pointer_cast<Engine::ObjectTemplate>(asset)) {
                    object->CheckFields();
                    if (file.rfind("templates/windows/", 0) == 0)
                        CheckWindow(*object, file, errors);
                } else if (auto scene = std::dynamic_pointer_cast<Engine::SceneTemplate>(asset)) {
                    scene->CheckFields();
                }
            } catch (const std::exception& e) {
                const std::string what = e.what();
                // The template parser names the file itself; other loaders name the address.
                errors.push_back(what.rfind(entry.Address, 0) == 0 || what.rfind(file, 0) == 0
                                     ? file + ": " + what.substr(what.find(": ") + 2)
                                     : file + ": " + what);
            }
        }
    }
    return errors.size() == before;
}
