/*
 * Packs a catalogue's content into scrambled bundle files and writes a manifest describing them.
 * Each bundle's files are read, optionally baked into another kind, encoded together, measured and
 * then scrambled in memory. Only when all bundles are ready does writing begin: bundles first,
 * then removal of stale ones, then the manifest.
 */
#include "engine/assets/BundleBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/assets/BundleCipher.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Checksum.h"
#include "engine/core/Errors.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// The layout of a JSON file is for its authors: the game reads the same tokens without it, and
// most of its start-up is reading JSON, a byte at a time. Strings keep every character.
void DropWhitespace(std::vector<char>& json) {
    // Compacts in place, since the write position never passes the read position. The escaped flag
    // keeps a quote after a backslash from ending the string: in "a\" b" the middle quote clears
    // the flag and the space survives. After a double backslash the flag is already clear, so the
    // next quote does end it.
    bool inString = false, escaped = false;
    auto out = json.begin();
    for (char c : json) {
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            continue;
        } else {
            inString = c == '"';
        }
        *out++ = c;
    }
    json.erase(out, json.end());
}

std::vector<std::byte> ReadContent(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FormatError(file.string() + ": cannot be read");
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw FormatError(file.string() + ": cannot be read");
    if (file.extension() == ".json") {
        // Validation has to come before stripping, which could otherwise make bad input look
        // valid: "1 2" would become the number 12.
        if (!nlohmann::json::accept(chars.begin(), chars.end()))
            throw FormatError(file.string() + ": is not valid JSON");
        DropWhitespace(chars);
    }
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

void WriteReplacing(const fs::path& target, std::span<const std::byte> bytes) {
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing first flushes the buffered bytes, so a write error that appears only then is
        // still seen by the check below.
        out.close();
        if (!out)
            throw FormatError(temp.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec)
        throw FormatError(target.string() + ": cannot be written: " + ec.message());
}

}  // namespace

BundleManifest BundleBuilder::Build(const ContentCatalog& catalog, const fs::path& outputDir,
                                    std::uint8_t key, const std::string& packageName, const Bakers& bakers) {
    std::error_code ec;
    fs::create_directories(outputDir, ec);
    if (ec)
        throw FormatError(outputDir.string() + ": cannot be created: " + ec.message());

    // Everything is read and encoded before anything is written, so bad content leaves the
    // previous pack untouched.
    BundleManifest manifest;
    manifest.PackageName = packageName;
    std::vector<std::vector<std::byte>> files;
    for (auto& bundle : catalog.Bundles()) {
        std::vector<std::vector<std::byte>> contents;
        std::vector<std::span<const std::byte>> payloads;
        std::vector<BundleEntry> entries;
        ManifestBundle info{bundle.Name, bundle.Name + ".bundle", 0, 0, {}};
        for (auto& entry : bundle.Entries) {
            std::string kind = entry.Kind;
            contents.push_back(ReadContent(entry.File));
            // A baker receives JSON sources already stripped of whitespace. Its result replaces
            // both bytes and kind, so the bundle records the kind the game will load while the
            // address stays the same.
            if (auto baker = bakers.find(kind); baker != bakers.end()) {
                Baked baked = baker->second(entry, std::move(contents.back()));
                kind = std::move(baked.Kind);
                contents.back() = std::move(baked.Bytes);
            }
            entries.push_back({entry.Address, kind, 0, 0, entry.SubAssets});
            info.Addresses.push_back(entry.Address);
        }
        // The spans only view contents, so they are taken once baking has finished replacing
        // buffers, and contents must outlive the encoding. Payloads and entries share one order.
        for (auto& c : contents) payloads.emplace_back(c);
        std::vector<std::byte> bytes = BundleFormat::Encode(std::move(entries), payloads);
        info.Size = bytes.size();
        // The checksum is taken before scrambling and so describes the plain bytes: a reader must
        // undo the key before comparing. Scrambling keeps the length, so Size also matches the
        // file on disk.
        info.Crc32 = Checksum::Crc32(bytes);
        BundleCipher::Apply(bytes, key);
        files.push_back(std::move(bytes));
        // Pushed in step with files, because the write loop below pairs the two lists by index.
        manifest.Bundles.push_back(std::move(info));
    }

    std::unordered_set<std::string> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        WriteReplacing(outputDir / manifest.Bundles[i].FileName, files[i]);
        written.insert(manifest.Bundles[i].FileName);
    }

    // Only files with the .bundle extension are candidates, so anything else in the folder is left
    // alone.
    for (auto& entry : fs::directory_iterator(outputDir))
        if (entry.path().extension() == ".bundle" && !written.contains(entry.path().filename().string()))
            fs::remove(entry.path(), ec);

    std::string json = manifest.ToJson();
    WriteReplacing(outputDir / "manifest.json",
                   std::span<const std::byte>(reinterpret_cast<const std::byte*>(json.data()), json.size()));
    return manifest;
}

}  // namespace Engine
