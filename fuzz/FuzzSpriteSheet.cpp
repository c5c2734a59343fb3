// A sprite sheet and an atlas page as the game reads them: a sheet either fails with a format
// error or gives sprites whose rectangles lie on a page, and a page header never asks for more.
#include <cstdlib>

#include "engine/assets/SpriteSheetAsset.h"
#include "engine/assets/TextureAsset.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = Fuzz::Bytes(data, size);
    Fuzz::Expect([&] {
        auto sheet = Engine::SpriteSheetAsset::Parse("Fuzz", bytes);
        for (auto& sprite : sheet->Sprites) {
            const auto& r = sprite->Rect;
            if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0 || r.x + r.w > Engine::TextureAsset::MaxSide ||
                r.y + r.h > Engine::TextureAsset::MaxSide)
                std::abort();
        }
    });
    Fuzz::Expect([&] { Engine::TextureAsset::Parse("Fuzz", bytes); });
    return 0;
}
