#pragma once
// A game record read from a JSON data asset. The game registers one kind per record type and
// parses the JSON itself, so the engine never names a game type.
#include <string>
#include <utility>

#include "engine/assets/Asset.h"

namespace Engine {

template <class T>
class DataAsset : public Asset {
  public:
    DataAsset(std::string address, std::string kind) : Asset(std::move(address), std::move(kind)) {}
    DataAsset(std::string address, std::string kind, T value)
        : Asset(std::move(address), std::move(kind)), Value(std::move(value)) {}

    T Value{};
};

}  // namespace Engine
