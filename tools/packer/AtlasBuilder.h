#pragma once
#include <filesystem>

#include "engine/assets/ContentCatalog.h"
#include "engine/assets/TextureAsset.h"

// Turns the catalogue's picture folders into content the catalogue can read: each SVG is
// rasterised by SDL_image at its own width and height (canvas units, one pixel each), the
// pictures of a folder are packed into atlas pages, and a sheet names their rectangles with the
// pivot and border of their meta files:
//
//   <output>/sprites/<Sheet>/<Sheet>.json, <Sheet>_page0.png, <Sheet>_page1.png, ...
//   <output>/data/SpriteIndex/SpriteIndex.json   the sheet of every sprite, packed or written
//
// Sprites are placed in a fixed order and pages are written the same way every time, so the
// same pictures give the same bytes. The output folder is replaced as a whole, and only once
// the whole pack succeeded; one picture is held in memory at a time.
class AtlasBuilder {
  public:
    static constexpr int MaxPageSize = Engine::TextureAsset::MaxSide;
    // Each sprite's edge pixels are repeated one pixel outward and one clear pixel follows, so
    // a scaled draw never samples a neighbour.
    static constexpr int Padding = 2;

    // Throws Engine::FormatError naming the file and its problem (an SVG that is not well-formed
    // XML or has no size in range, one SDL_image cannot read, a picture larger than a page, a bad meta file,
    // a write failure).
    static void Build(const Engine::ContentCatalog& catalog, const std::filesystem::path& output);
};
