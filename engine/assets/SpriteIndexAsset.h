#pragma once
// Which sheet holds each sprite, so a picture is found by its name alone ("Unit003_head"). The
// packer writes it from every sheet it packs, at the address "SpriteIndex":
//   {"sprites": {"Unit003_head": "Unit003", "bg1_0": "bg1"}}
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class SpriteIndexAsset : public Asset {
  public:
    static constexpr const char* Address = "SpriteIndex";

    SpriteIndexAsset(std::string address, std::map<std::string, std::string> sheets)
        : Asset(std::move(address), "SpriteIndex"), SheetOfSprite(std::move(sheets)) {}

    // Throws FormatError naming the address when the index is not valid.
    static std::shared_ptr<SpriteIndexAsset> Parse(const std::string& address,
                                                   std::span<const std::byte> bytes);
    // The JSON text of an index, keys in order (the same bytes for the same sprites).
    static std::string Write(const std::map<std::string, std::string>& sheetOfSprite);

    std::map<std::string, std::string> SheetOfSprite;
};

}  // namespace Engine
