#pragma once
#include "engine/assets/BytesAsset.h"

namespace Engine {

// Encoded sound bytes; the audio back end decodes them when a clip is first played.
class SoundAsset : public BytesAsset {
  public:
    SoundAsset(std::string address, std::span<const std::byte> bytes)
        : BytesAsset(std::move(address), "Sound", bytes) {}
    SoundAsset(std::string address, std::span<const std::byte> bytes, std::shared_ptr<const void> owner)
        : BytesAsset(std::move(address), "Sound", bytes, std::move(owner)) {}
};

}  // namespace Engine
