#pragma once
#include "engine/assets/BytesAsset.h"

namespace Engine {

// PNG bytes; the back end decodes them on first use.
class TextureAsset : public BytesAsset {
  public:
    // The largest side of an atlas page the game decodes. The packer never makes larger pages, and
    // a header claiming more (a damaged or hostile file) would ask for gigabytes of pixels.
    static constexpr int MaxSide = 4096;

    TextureAsset(std::string address, std::span<const std::byte> bytes)
        : BytesAsset(std::move(address), "Texture", bytes) {}
    TextureAsset(std::string address, std::span<const std::byte> bytes, std::shared_ptr<const void> owner)
        : BytesAsset(std::move(address), "Texture", bytes, std::move(owner)) {}

    // Checks the PNG signature and the header's size before anything is decoded; throws
    // FormatError naming the address. Views bytes when owner keeps them alive, copies them when
    // there is none.
    static std::shared_ptr<TextureAsset> Parse(const std::string& address, std::span<const std::byte> bytes,
                                               std::shared_ptr<const void> owner = {});
};

}  // namespace Engine
