/*
 * Converts a bundle manifest to JSON text and back. Reading runs from a size-capped file read into
 * a parse that checks the version first, then each bundle's types, number ranges and file name, so
 * a manifest is returned complete or not at all. JSON library exceptions raised by missing or
 * mistyped members become FormatError, and the file loader adds the path.
 */
#include "engine/assets/BundleManifest.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/RegularFile.h"

namespace Engine {
namespace {

// Sizes and checksums: whole numbers from 0 that fit their field.
template <class N>
N WholeNumber(const nlohmann::json& j, const char* member, const std::string& bundle) {
    const nlohmann::json& value = j.at(member);
    // The parser stores -1 as signed and 1.0 as floating point, so both fail the first test;
    // 4294967296 passes it but is too large for a 32-bit field.
    if (!value.is_number_unsigned() || !JsonNumbers::FitsWhole<N>(value))
        throw FormatError("manifest '" + std::string(member) + "' of bundle '" + bundle + "' is " +
                          value.dump() + ", not a whole number from 0 to " +
                          std::to_string(std::numeric_limits<N>::max()));
    return static_cast<N>(value.get<std::uint64_t>());
}

}  // namespace

std::string BundleManifest::ToJson() const {
    // The ordered variant writes members in the order they are added here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json root;
    root["version"] = Version;
    root["package"] = PackageName;
    root["bundles"] = nlohmann::ordered_json::array();
    for (auto& b : Bundles) {
        nlohmann::ordered_json entry;
        entry["name"] = b.Name;
        entry["file"] = b.FileName;
        entry["size"] = b.Size;
        entry["crc32"] = b.Crc32;
        entry["addresses"] = b.Addresses;
        root["bundles"].push_back(std::move(entry));
    }
    return root.dump(2) + "\n";
}

BundleManifest BundleManifest::Parse(std::string_view json) {
    // With exceptions turned off, bad syntax yields a discarded value, which the next check
    // rejects together with a root that is not an object.
    nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw FormatError("manifest is not a JSON object");
    try {
        // Checked before the other members, so a manifest of another version is reported as such
        // and not as missing some member.
        const nlohmann::json& version = root.at("version");
        if (!JsonNumbers::FitsWhole<int>(version) || version.get<int>() != Version)
            throw FormatError("manifest version " + root.at("version").dump() + " is not supported");
        BundleManifest manifest;
        manifest.PackageName = root.at("package").get<std::string>();
        // Looping over a JSON object would visit its values, so without this check an object would
        // pass for a list.
        if (!root.at("bundles").is_array())
            throw FormatError("manifest 'bundles' must be an array");
        for (auto& b : root.at("bundles")) {
            ManifestBundle bundle;
            // Read first because the errors below name the bundle by it.
            bundle.Name = b.at("name").get<std::string>();
            bundle.FileName = b.at("file").get<std::string>();
            // The file name is joined to the bundle folder: it must stay inside it.
            if (bundle.FileName.empty() || bundle.FileName.find('/') != std::string::npos ||
                bundle.FileName.find('\\') != std::string::npos || bundle.FileName == "." ||
                bundle.FileName == "..")
                throw FormatError("manifest names an invalid file for bundle '" + bundle.Name + "'");
            bundle.Size = WholeNumber<std::uint64_t>(b, "size", bundle.Name);
            bundle.Crc32 = WholeNumber<std::uint32_t>(b, "crc32", bundle.Name);
            bundle.Addresses = b.at("addresses").get<std::vector<std::string>>();
            manifest.Bundles.push_back(std::move(bundle));
        }
        return manifest;
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("manifest is malformed: ") + e.what());
    }
}

BundleManifest BundleManifest::Load(const std::filesystem::path& file) {
    // A manifest lists a few dozen bundles: a few kilobytes.
    RegularFile::Result read = RegularFile::Read(file, 4 * 1024 * 1024);
    if (!read.Ok())
        throw FormatError("manifest " + file.string() + " cannot be read: " + read.Problem);
    try {
        return Parse(read.Bytes);
    } catch (const FormatError& e) {
        // Parse sees only text, so the path is put in front here.
        throw FormatError(file.string() + ": " + e.what());
    }
}

}  // namespace Engine
