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
            if (r.X < 0 || r.Y < 0 || r.Width < 0 || r.Height < 0 ||
                r.X + r.Width > Engine::TextureAsset::MaxSide || r.Y + r.Height > Engine::TextureAsset::MaxSide)
                std::abort();
        }
    });
    Fuzz::Expect([&] { Engine::TextureAsset::Parse("Fuzz", bytes); });
    return 0;
}
