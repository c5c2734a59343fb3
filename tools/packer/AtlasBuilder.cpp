/*
 * Packs folders of SVG pictures into padded PNG pages, with one JSON sheet per folder and an index
 * from sprite name to sheet. A folder's pictures are handled in two passes: the first reads sizes
 * and meta data so that positions can be assigned, the second rasterises and draws them page by
 * page. Whether a picture is opaque is known only after the second pass, so the sheet's JSON is
 * written last. Problems are raised as exceptions, and the build relies on that to drop its
 * staging folder before anything in the output has changed.
 */
#include "tools/packer/AtlasBuilder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string_view>

#include "engine/assets/SpriteIndexAsset.h"
#include "engine/core/Errors.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Being noreturn lets callers use it as the last word of a check: the code after it may assume the
// check passed. The file's path leads the message.
[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
    throw Engine::FormatError(file.string() + ": " + problem);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(file, "cannot be read");
    // The braces build the string from an iterator pair, so the bytes arrive unaltered, line ends
    // included. An empty file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test matters: buffered text may reach the disk only here, so a full disk
    // would otherwise go unnoticed until the destructor, which reports nothing.
    out.close();
    if (!out)
        Fail(file, "cannot be written");
}

// Expects four bytes per pixel with alpha last, the format Rasterise returns. One pixel with alpha
// below 255 settles the answer.
bool Opaque(const SDL_Surface& pixels) {
    for (int y = 0; y < pixels.h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4 when rows are padded.
        const auto* row =
            static_cast<const Uint8*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
        for (int x = 0; x < pixels.w; ++x)
            if (row[x * 4 + 3] != 255)  // ABGR8888 is R, G, B, A in memory
                return false;
    }
    return true;
}

struct Picture {
    std::string name;
    fs::path file;
    int width = 0, height = 0;
    nlohmann::json pivot, border;  // null when the meta file does not set them
    bool opaque = false;           // every pixel fully covered: drawn as a copy, not blended
    int page = 0, x = 0, y = 0;
};

// A canvas length: a plain decimal number, optionally in px, rounding to 1..the largest picture
// a page holds. Read as a double and range-checked before rounding, so "4294967392" is refused
// rather than wrapping to 96.
int ReadLength(const fs::path& file, const char* name, const char* text) {
    std::string_view value(text);
    // The size test keeps a bare "px" whole, so it fails as a number instead of becoming empty
    // text. "12.5px" leaves "12.5", which rounds to 13.
    if (value.size() > 2 && value.substr(value.size() - 2) == "px")
        value.remove_suffix(2);
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars also takes "-5", "inf" and "nan"; requiring a leading digit refuses these, and
    // ".5" as well.
    const bool plain = !value.empty() && std::isdigit(static_cast<unsigned char>(value.front()));
    // Leaves room for the padding on both sides, so a padded picture is never larger than a page.
    // Place depends on this.
    constexpr int Largest = AtlasBuilder::MaxPageSize - 2 * AtlasBuilder::Padding;
    if (error != std::errc() || end != value.data() + value.size() || !plain)
        Fail(file, std::string("its <svg> ") + name + " '" + text + "' is not a number in canvas units");
    // The limits are those of rounding: 0.5 rounds up to 1, while Largest + 0.5 would round to
    // Largest + 1 and is therefore excluded.
    if (!(number >= 0.5 && number < Largest + 0.5))
        Fail(file, std::string("its ") + name + " " + text + " is outside 1.." + std::to_string(Largest));
    return static_cast<int>(std::lround(number));
}

// Reads the whole file as XML, so a cut-short or malformed picture is refused here rather than
// rasterised into whatever SDL_image makes of it.
void ReadSize(const std::string& svg, Picture& picture) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size());
    if (!parsed)
        Fail(picture.file, std::string("is not well-formed XML (") + parsed.description() + " at byte " +
                               std::to_string(parsed.offset) + ")");
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg")
        Fail(picture.file, "has no <svg> element");
    for (const char* name : {"width", "height"}) {
        pugi::xml_attribute attribute = root.attribute(name);
        if (!attribute)
            Fail(picture.file, std::string("its <svg> element needs a ") + name + " in canvas units");
        (std::string_view(name) == "width" ? picture.width : picture.height) =
            ReadLength(picture.file, name, attribute.value());
    }
}

// Fills in pivot and border from the optional meta file. The picture's size must already be set,
// since borders are checked against it. Unknown keys are refused, so a misspelt one stops the
// build instead of being ignored.
void ReadMeta(const fs::path& meta, Picture& picture) {
    if (!fs::exists(meta))
        return;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test turns into an error naming the file.
    nlohmann::json json = nlohmann::json::parse(ReadText(meta), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        Fail(meta, "is not a JSON object");
    // A first, loose limit using the longer side, enough to make the int conversions below fit.
    // The exact test per axis follows: on a 100x40 picture a top border of 60 passes here but is
    // refused there, as 60 + 0 > 40.
    auto inPicture = [&](const nlohmann::json& n) {
        return n.is_number_integer() && n.get<std::int64_t>() >= 0 &&
               n.get<std::int64_t>() <= std::max(picture.width, picture.height);
    };
    // A pivot is a fraction of the picture; a little outside 0..1 places a pivot beyond an edge.
    auto fraction = [](const nlohmann::json& n) {
        return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) <= 16.0;
    };
    for (auto& [key, value] : json.items()) {
        if (key == "pivot" && value.is_array() && value.size() == 2 && fraction(value[0]) &&
            fraction(value[1]))
            picture.pivot = value;
        else if (key == "border" && value.is_array() && value.size() == 4 &&
                 std::all_of(value.begin(), value.end(), inPicture))
            picture.border = value;
        else
            Fail(meta, "'" + key +
                           "' is not a pivot [x, y] (fractions within -16..16) or a border [left, top, "
                           "right, bottom] (pixels within the picture)");
    }
    // Each side is at most the picture's size, so these sums cannot overflow.
    if (!picture.border.is_null() &&
        (picture.border[0].get<int>() + picture.border[2].get<int>() > picture.width ||
         picture.border[1].get<int>() + picture.border[3].get<int>() > picture.height))
        Fail(meta, "its border is wider than the picture");
}

// The size and meta data only: pixels are made one picture at a time when its page is drawn, so
// the packer never holds every picture of a folder at once.
Picture Measure(const fs::path& file) {
    Picture picture;
    picture.file = file;
    picture.name = file.stem().string();
    ReadSize(ReadText(file), picture);
    // Only the last extension is replaced: "coin.svg" looks for "coin.meta.json" beside it.
    fs::path meta = file;
    meta.replace_extension(".meta.json");
    ReadMeta(meta, picture);
    return picture;
}

SurfacePtr Rasterise(const Picture& picture) {
    const std::string svg = ReadText(picture.file);
    // The stream reads straight from svg's memory without copying it, so the string has to outlive
    // the stream. The loader leaves the stream open, hence the close below on success and failure
    // alike.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr loaded(rw ? IMG_LoadSizedSVG_RW(rw, picture.width, picture.height) : nullptr, SDL_FreeSurface);
    if (rw)
        SDL_RWclose(rw);
    if (!loaded)
        Fail(picture.file, std::string("cannot be rasterised: ") + IMG_GetError());
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    if (!pixels)
        Fail(picture.file, std::string("cannot be converted: ") + SDL_GetError());
    // Without this the blits in Draw would blend translucent pixels into the empty page and change
    // their colour and alpha; now all four channels are copied as they are.
    SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
    return pixels;
}

// Never below 64: 64 stays 64 and 65 gives 128.
int NextPowerOfTwo(int n) {
    int p = 64;
    while (p < n) p *= 2;
    return p;
}

// Shelves from the tallest picture down; returns each page's height.
std::vector<int> Place(std::vector<Picture>& pictures) {
    // The name breaks ties, so the layout does not depend on the order in which the directory
    // lists its files. Names within a folder differ, which makes the order complete.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        if (a.height != b.height)
            return a.height > b.height;
        if (a.width != b.width)
            return a.width > b.width;
        return a.name < b.name;
    });
    const int pad = AtlasBuilder::Padding;
    long area = 0;
    int widest = 0;
    for (auto& p : pictures) {
        area += static_cast<long>(p.width + 2 * pad) * (p.height + 2 * pad);
        widest = std::max(widest, p.width + 2 * pad);
    }
    // Aims at a roughly square page with a tenth to spare: a padded area of 90000 gives 300 * 1.1
    // = 330, so 512. The lower limit lets the widest picture fit on a shelf; it cannot exceed the
    // upper one because ReadLength has bounded each width.
    const int pageWidth =
        std::clamp(NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.1)), widest,
                   AtlasBuilder::MaxPageSize);
    std::vector<int> heights{0};
    int x = 0, shelfY = 0, shelfHeight = 0, usedWidth = 0;
    for (auto& p : pictures) {
        int w = p.width + 2 * pad, h = p.height + 2 * pad;
        // With a page 512 wide, padded widths of 300, 200 and 100 put the first two at 0 and 300;
        // the third would end at 600, so it opens a new shelf below.
        if (x + w > pageWidth) {
            x = 0;
            shelfY += shelfHeight;
            shelfHeight = 0;
        }
        // Cannot happen for the first picture of a page, as a padded picture fits a whole page, so
        // no page is left empty by this step.
        if (shelfY + h > AtlasBuilder::MaxPageSize) {
            heights.push_back(0);
            x = shelfY = shelfHeight = 0;
        }
        p.page = static_cast<int>(heights.size()) - 1;
        // The stored position is that of the picture itself, inside its padding; sheets and Draw
        // both use it.
        p.x = x + pad;
        p.y = shelfY + pad;
        x += w;
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, h);
        heights.back() = std::max(heights.back(), shelfY + shelfHeight);
    }
    // Pages end where the widest shelf does: five 540-wide landscape layers would otherwise sit
    // in pages twice their width, and every page is decoded whole.
    heights.insert(heights.begin(), usedWidth);  // the first value is the width of every page
    return heights;
}

// The blit writes the clipped rectangle back into target, so each call has its own.
void Copy(SDL_Surface* from, SDL_Rect source, SDL_Surface* to, int x, int y) {
    SDL_Rect target{x, y, source.w, source.h};
    SDL_BlitSurface(from, &source, to, &target);
}

// The picture and its edge pixels repeated one pixel outward.
void Draw(const Picture& p, SDL_Surface* s, SDL_Surface* page) {
    const int w = p.width, h = p.height;
    Copy(s, {0, 0, w, h}, page, p.x, p.y);
    Copy(s, {0, 0, w, 1}, page, p.x, p.y - 1);
    Copy(s, {0, h - 1, w, 1}, page, p.x, p.y + h);
    Copy(s, {0, 0, 1, h}, page, p.x - 1, p.y);
    Copy(s, {w - 1, 0, 1, h}, page, p.x + w, p.y);
    Copy(s, {0, 0, 1, 1}, page, p.x - 1, p.y - 1);
    Copy(s, {w - 1, 0, 1, 1}, page, p.x + w, p.y - 1);
    Copy(s, {0, h - 1, 1, 1}, page, p.x - 1, p.y + h);
    Copy(s, {w - 1, h - 1, 1, 1}, page, p.x + w, p.y + h);
}

// Packs one folder; returns its sprite names.
std::vector<std::string> BuildSheet(const Engine::PictureFolder& folder, const fs::path& sheetDir) {
    std::vector<Picture> pictures;
    for (auto& entry : fs::directory_iterator(folder.Path))
        if (entry.path().extension() == ".svg")
            pictures.push_back(Measure(entry.path()));
    std::vector<int> layout = Place(pictures);
    const int pageWidth = layout.front();
    fs::create_directories(sheetDir);
    auto pageName = [&](int page) { return folder.Sheet + "_page" + std::to_string(page); };
    // The layout's first value is the page width, so page numbers here run one ahead of
    // Picture::page and the names, which start at 0.
    for (std::size_t page = 1; page < layout.size(); ++page) {
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, pageWidth, layout[page], 32, SDL_PIXELFORMAT_ABGR8888),
            SDL_FreeSurface);
        if (!surface)
            Fail(folder.Path, std::string("no memory for its atlas: ") + SDL_GetError());
        // Space that no picture covers stays fully transparent.
        SDL_FillRect(surface.get(), nullptr, 0);
        for (auto& p : pictures)
            if (p.page == static_cast<int>(page) - 1) {
                SurfacePtr pixels = Rasterise(p);
                p.opaque = Opaque(*pixels);
                Draw(p, pixels.get(), surface.get());
            }
        fs::path file = sheetDir / (pageName(static_cast<int>(page) - 1) + ".png");
        if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
            Fail(file, std::string("cannot be written: ") + IMG_GetError());
    }
    // Placement is finished, so the list can be reordered for the sheet; page, position and
    // opacity travel with each picture.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return Engine::ContentCatalog::NaturalLess(a.name, b.name);
    });
    nlohmann::json sprites = nlohmann::json::array();
    std::vector<std::string> names;
    for (auto& p : pictures) {
        nlohmann::json sprite = {{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}};
        // The sheet names page 0 as its image, so a sprite names its own only when it lies on a
        // later page.
        if (p.page != 0)
            sprite["image"] = pageName(p.page);
        if (!p.pivot.is_null())
            sprite["pivot"] = p.pivot;
        if (!p.border.is_null())
            sprite["border"] = p.border;
        if (p.opaque)
            sprite["opaque"] = true;
        sprites.push_back(sprite);
        names.push_back(p.name);
    }
    nlohmann::json sheet = {{"image", pageName(0)}, {"sprites", sprites}};
    WriteText(sheetDir / (folder.Sheet + ".json"), sheet.dump(1) + "\n");
    return names;
}

}  // namespace

namespace {

// Gathers sprites of ready-made sheets and packed folders in one map, so a name used twice
// anywhere among them is refused.
void BuildInto(const Engine::ContentCatalog& catalog, const fs::path& output) {
    std::map<std::string, std::string> sheetOfSprite;
    auto add = [&](const std::string& sprite, const std::string& sheet, const fs::path& file) {
        // emplace keeps the existing entry on a clash, so the message can name the sheet that had
        // the sprite first.
        auto [it, fresh] = sheetOfSprite.emplace(sprite, sheet);
        if (!fresh)
            Fail(file,
                 "sprite '" + sprite + "' is also in sheet '" + it->second + "': sprite names are unique");
    };
    for (auto& bundle : catalog.Bundles())
        for (auto& entry : bundle.Entries)
            if (entry.Kind == "SpriteSheet")
                for (auto& sprite : entry.SubAssets) add(sprite, entry.Address, entry.File);
    for (auto& folder : catalog.PictureFolders())
        for (auto& sprite : BuildSheet(folder, output / "sprites" / folder.Sheet))
            add(sprite, folder.Sheet, folder.Path / (sprite + ".svg"));
    fs::path indexDir = output / "data" / Engine::SpriteIndexAsset::Address;
    fs::create_directories(indexDir);
    WriteText(indexDir / (std::string(Engine::SpriteIndexAsset::Address) + ".json"),
              Engine::SpriteIndexAsset::Write(sheetOfSprite));
}

void RemoveAll(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec)
        Fail(folder, "cannot be cleared: " + ec.message());
}

}  // namespace

// Built beside the old pack and swapped in only when every picture went in, so a refused picture
// leaves the last good atlases as they were.
void AtlasBuilder::Build(const Engine::ContentCatalog& catalog, const fs::path& output) {
    // Both names extend the output's own path, so they are its siblings and the swap is done by
    // renaming folders instead of copying files.
    const fs::path staging = output.string() + ".new", previous = output.string() + ".old";
    // Remains of an interrupted run would otherwise mix with the new pack or block the renames.
    RemoveAll(staging);
    RemoveAll(previous);
    try {
        BuildInto(catalog, staging);
    } catch (...) {
        // A failed clean-up is ignored here so that the error which stopped the build is the one
        // passed on.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    std::error_code ec;
    // The old pack must move away first, since a folder cannot be renamed onto one that has files
    // in it. On a first build there is nothing to move and ec stays clear.
    if (fs::exists(output))
        fs::rename(output, previous, ec);
    if (!ec)
        fs::rename(staging, output, ec);
    if (ec)
        Fail(output, "cannot be replaced: " + ec.message());
    RemoveAll(previous);
}
