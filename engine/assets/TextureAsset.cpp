/*
 * Accepts bytes as a texture after reading only their first 24: the signature, the start of the
 * header chunk and the two sides. The pixel data is not looked at here, so an image that passes
 * can still fail to decode.
 */
#include "engine/assets/TextureAsset.h"

#include <array>
#include <cstdint>

#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<TextureAsset> TextureAsset::Parse(const std::string& address, std::span<const std::byte> bytes,
                                                  std::shared_ptr<const void> owner) {
    // The signature, then the IHDR chunk's length and name, then width and height big-endian.
    static constexpr std::array<std::uint8_t, 16> Start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 16 fixed bytes and two sides of 4 make 24, so the reads below stay inside the data.
    if (bytes.size() < Start.size() + 8)
        throw FormatError("image '" + address + "' is too short to be a PNG image");
    for (std::size_t i = 0; i < Start.size(); ++i)
        if (std::to_integer<std::uint8_t>(bytes[i]) != Start[i])
            throw FormatError("image '" + address + "' is not a PNG image");
    // Reads four bytes, highest first: 00 00 01 00 gives 256. The value is unsigned, so a high
    // first byte makes a huge side that the range test refuses, not a negative one.
    auto side = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | std::to_integer<std::uint8_t>(bytes[i]);
        return value;
    };
    const std::uint32_t width = side(16), height = side(20);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        throw FormatError("image '" + address + "' claims " + std::to_string(width) + "x" +
                          std::to_string(height) + " pixels; an atlas page is at most " +
                          std::to_string(MaxSide) + " on a side");
    if (!owner)
        return std::make_shared<TextureAsset>(address, bytes);
    return std::make_shared<TextureAsset>(address, bytes, std::move(owner));
}

}  // namespace Engine
