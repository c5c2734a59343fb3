/*
 * Builds a throwaway asset tree on disk and the hooks tests need around it. Constructing a Content
 * writes the loose files, Pack scans them and builds bundles into a sibling folder, and
 * destruction deletes the whole root. RegisterTestKinds is a separate step that Content does not
 * take itself, so loading the two record kinds rests on the test calling it. ErrorLog changes the
 * shared Debug state and puts it back when it goes out of scope.
 */
#pragma once
// A small content folder written for asset tests, packed on demand, with a record kind of its
// own, so the tests never depend on the game's real content.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/BundleLoadOperation.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/IDecryptionServices.h"
#include "engine/core/Debug.h"

namespace AssetTest {

struct TestRecord {
    int id = 0;
};

inline void RegisterTestKinds() {
    Engine::AssetKindRegistry::Register("TestRecord",
                                        [](const std::string& address, std::span<const std::byte> bytes) {
                                            auto text = reinterpret_cast<const char*>(bytes.data());
                                            // The span has no terminating zero, so both ends are
                                            // passed. Malformed text makes parse throw, and a
                                            // record without an id makes at() throw, so neither
                                            // yields a half-filled record.
                                            auto json = nlohmann::json::parse(text, text + bytes.size());
                                            return std::make_shared<Engine::DataAsset<TestRecord>>(
                                                address, "TestRecord", TestRecord{json.at("id").get<int>()});
                                        });
    Engine::AssetKindRegistry::Register(
        "OtherRecord", [](const std::string& address, std::span<const std::byte>) {
            // The bytes are ignored: this loader gives 100 whatever the file says. Editing the id
            // in Other1.json therefore changes nothing a test reads through it.
            return std::make_shared<Engine::DataAsset<int>>(address, "OtherRecord", 100);
        });
}

inline std::vector<std::byte> Pattern(std::size_t size, std::uint32_t seed) {
    std::vector<std::byte> bytes(size);
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps at 2^32, so the same seed gives the same bytes on each run.
        // The top byte is taken because the low bits of such a generator repeat quickly. Seed 1
        // becomes 1015568748, whose top byte is 60.
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::byte>(seed >> 24);
    }
    return bytes;
}

// An image as far as its header goes (a 16x16 PNG's signature and size), the rest a pattern: the
// loaders read the header, only the window decodes the pixels.
inline std::vector<std::byte> PngLike(std::size_t size, std::uint32_t seed) {
    std::vector<std::byte> bytes = Pattern(size, seed);
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 16};
    for (std::size_t i = 0; i < sizeof header && i < bytes.size(); ++i) bytes[i] = std::byte(header[i]);
    return bytes;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::byte> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. A file that
    // cannot be opened gives an empty vector.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

constexpr std::size_t BlobSize = 3000;  // several 1024-byte pieces and a short last one

// A temporary folder holding content/ and, once packed, bundles/; removed with the object.
class Content {
  public:
    Content() {
        static int counter = 0;
        // The process id separates test programs running side by side and the counter separates
        // objects within one; a leftover from an earlier process with the same id is cleared
        // below.
        root = std::filesystem::temp_directory_path() /
               ("asset-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root);
        auto c = ContentDir();
        WriteFile(c / "data/TestRecord/Rec1.json", R"({"id": 1})");
        WriteFile(c / "data/TestRecord/Rec2.json", R"({"id": 2})");
        WriteFile(c / "data/TestRecord/Rec10.json", R"({"id": 10})");
        WriteFile(c / "data/OtherRecord/Other1.json", R"({"id": 100})");
        WriteFile(c / "templates/units/Unit000.json", R"({"name": "Unit000"})");
        WriteFile(c / "templates/units/Unit001.json", R"({"name": "Unit001"})");
        WriteFile(c / "scenes/scene home.json", R"({"roots": [{"name": "HomeRoot"}]})");
        WriteFile(c / "sprites/icons/Icons.json",
                  R"({"image": "IconsImage", "sprites": [{"name": "Sword", "x": 0, "y": 0, "w": 32, "h": 16},
                                                       {"name": "Shield", "x": 32, "y": 0, "w": 8, "h": 8}]})");
        WriteFile(c / "sprites/icons/IconsImage.png", PngLike(200, 7));
        WriteFile(c / "bytes/blobs/Blob.bin", Pattern(BlobSize, 1));
        WriteFile(c / "recipes/notes.txt", "not an asset");
    }
    ~Content() {
        // An exception leaving a destructor ends the program, so the non-throwing overload is
        // used.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A copy would share the root, and the first of the two destroyed would delete it under the
    // other.
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    std::filesystem::path ContentDir() const { return root / "content"; }
    std::filesystem::path BundleDir() const { return root / "bundles"; }

    Engine::BundleManifest Pack(std::uint8_t key = BUNDLE_KEY) const {
        return Engine::BundleBuilder::Build(Engine::ContentCatalog::Scan(ContentDir()), BundleDir(), key);
    }

  private:
    std::filesystem::path root;
};

// Collects error logs while alive and keeps them off the console.
class ErrorLog {
  public:
    // The echo setting is read before it is switched off, so the destructor restores the earlier
    // state; nested logs must end in reverse order for that to hold.
    ErrorLog() : echo(Engine::Debug::Echo()) {
        Engine::Debug::SetEcho(false);
        id = Engine::Debug::AddReceiver(
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error)
                    Errors.push_back(text);
            });
    }
    ~ErrorLog() {
        // The receiver holds this object's address, so it must go before Errors does.
        Engine::Debug::RemoveReceiver(id);
        Engine::Debug::SetEcho(echo);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> Errors;

  private:
    int id = 0;
    bool echo = true;
};

}  // namespace AssetTest
