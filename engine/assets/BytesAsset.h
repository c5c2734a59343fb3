#pragma once
// Kinds whose content is used as stored: plain bytes, PNG images (decoded by the window back end
// when first drawn) and sounds (decoded by the audio back end).
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class BytesAsset : public Asset {
  public:
    BytesAsset(std::string address, std::string kind, std::span<const std::byte> bytes)
        : Asset(std::move(address), std::move(kind)), Bytes(bytes.begin(), bytes.end()) {}

    std::vector<std::byte> Bytes;
};

}  // namespace Engine
