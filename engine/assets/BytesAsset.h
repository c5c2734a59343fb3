#pragma once
// Kinds whose content is used as stored: plain bytes, PNG images (decoded by the window back end
// when first drawn) and sounds (decoded by the audio back end).
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class BytesAsset : public Asset {
  public:
    // Keeps a copy of bytes.
    BytesAsset(std::string address, std::string kind, std::span<const std::byte> bytes)
        : Asset(std::move(address), std::move(kind)), copy(bytes.begin(), bytes.end()), Bytes(copy) {}
    // Views bytes that owner keeps alive (the loaded bundle they lie in), so nothing is copied:
    // the sounds alone are megabytes that every start would copy and touch.
    BytesAsset(std::string address, std::string kind, std::span<const std::byte> bytes,
               std::shared_ptr<const void> owner)
        : Asset(std::move(address), std::move(kind)), owner(std::move(owner)), Bytes(bytes) {}
    BytesAsset(const BytesAsset&) = delete;
    BytesAsset& operator=(const BytesAsset&) = delete;

  private:
    std::vector<std::byte> copy;
    std::shared_ptr<const void> owner;

  public:
    const std::span<const std::byte> Bytes;
};

}  // namespace Engine
