#pragma once
// manifest.json beside the bundle files: each bundle's file name, size and CRC-32 of its plain
// bytes, and the addresses it holds.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ManifestBundle {
    std::string Name;
    std::string FileName;
    std::uint64_t Size = 0;
    std::uint32_t Crc32 = 0;
    std::vector<std::string> Addresses;
};

class BundleManifest {
  public:
    static constexpr int Version = 1;

    std::string PackageName;
    std::vector<ManifestBundle> Bundles;

    std::string ToJson() const;
    // Throws FormatError naming the problem.
    static BundleManifest Parse(std::string_view json);
    static BundleManifest Load(const std::filesystem::path& file);
};

}  // namespace Engine
