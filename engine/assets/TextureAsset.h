#pragma once
#include "engine/assets/BytesAsset.h"

namespace Engine {

// PNG bytes; the back end decodes them on first use.
class TextureAsset : public BytesAsset {
  public:
    TextureAsset(std::string address, std::span<const std::byte> bytes)
        : BytesAsset(std::move(address), "Texture", bytes) {}
};

}  // namespace Engine
