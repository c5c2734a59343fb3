#include "tools/packer/AtlasBuilder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/assets/SpriteIndexAsset.h"
#include "engine/core/Errors.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
    throw Engine::FormatError(file.string() + ": " + problem);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(file, "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        Fail(file, "cannot be written");
}

bool Opaque(const SDL_Surface& pixels) {
    for (int y = 0; y < pixels.h; ++y) {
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
    SurfacePtr pixels{nullptr, SDL_FreeSurface};
    bool opaque = false;  // every pixel fully covered: drawn as a copy, not blended
    int page = 0, x = 0, y = 0;
};

// The root element's width and height, in canvas units.
void ReadSize(const std::string& svg, Picture& picture) {
    std::smatch root;
    if (!std::regex_search(svg, root, std::regex("<svg\\b[^>]*>")))
        Fail(picture.file, "has no <svg> element");
    const std::string tag = root.str();
    auto attribute = [&](const char* name) {
        std::smatch m;
        if (!std::regex_search(tag, m, std::regex(std::string("\\s") + name + "\\s*=\\s*\"([0-9.]+)(px)?\"")))
            Fail(picture.file, std::string("its <svg> element needs a ") + name + " in canvas units");
        int value = static_cast<int>(std::lround(std::stod(m[1].str())));
        if (value <= 0 || value > AtlasBuilder::MaxPageSize - 2 * AtlasBuilder::Padding)
            Fail(picture.file, std::string("its ") + name + " is outside 1.." +
                                   std::to_string(AtlasBuilder::MaxPageSize - 2 * AtlasBuilder::Padding));
        return value;
    };
    picture.width = attribute("width");
    picture.height = attribute("height");
}

void ReadMeta(const fs::path& meta, Picture& picture) {
    if (!fs::exists(meta))
        return;
    nlohmann::json json = nlohmann::json::parse(ReadText(meta), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        Fail(meta, "is not a JSON object");
    for (auto& [key, value] : json.items()) {
        if (key == "pivot" && value.is_array() && value.size() == 2 && value[0].is_number() &&
            value[1].is_number())
            picture.pivot = value;
        else if (key == "border" && value.is_array() && value.size() == 4 &&
                 std::all_of(value.begin(), value.end(),
                             [](auto& n) { return n.is_number_integer() && n.template get<int>() >= 0; }))
            picture.border = value;
        else
            Fail(meta, "'" + key + "' is not a pivot [x, y] or a border [left, top, right, bottom]");
    }
    if (!picture.border.is_null() &&
        (picture.border[0].get<int>() + picture.border[2].get<int>() > picture.width ||
         picture.border[1].get<int>() + picture.border[3].get<int>() > picture.height))
        Fail(meta, "its border is wider than the picture");
}

Picture Rasterise(const fs::path& file) {
    Picture picture;
    picture.file = file;
    picture.name = file.stem().string();
    const std::string svg = ReadText(file);
    ReadSize(svg, picture);
    fs::path meta = file;
    meta.replace_extension(".meta.json");
    ReadMeta(meta, picture);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr loaded(rw ? IMG_LoadSizedSVG_RW(rw, picture.width, picture.height) : nullptr, SDL_FreeSurface);
    if (rw)
        SDL_RWclose(rw);
    if (!loaded)
        Fail(file, std::string("cannot be rasterised: ") + IMG_GetError());
    picture.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!picture.pixels)
        Fail(file, std::string("cannot be converted: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(picture.pixels.get(), SDL_BLENDMODE_NONE);
    picture.opaque = Opaque(*picture.pixels);
    return picture;
}

int NextPowerOfTwo(int n) {
    int p = 64;
    while (p < n) p *= 2;
    return p;
}

// Shelves from the tallest picture down; returns each page's height.
std::vector<int> Place(std::vector<Picture>& pictures) {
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
    const int pageWidth =
        std::clamp(NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.1)), widest,
                   AtlasBuilder::MaxPageSize);
    std::vector<int> heights{0};
    int x = 0, shelfY = 0, shelfHeight = 0, usedWidth = 0;
    for (auto& p : pictures) {
        int w = p.width + 2 * pad, h = p.height + 2 * pad;
        if (x + w > pageWidth) {
            x = 0;
            shelfY += shelfHeight;
            shelfHeight = 0;
        }
        if (shelfY + h > AtlasBuilder::MaxPageSize) {
            heights.push_back(0);
            x = shelfY = shelfHeight = 0;
        }
        p.page = static_cast<int>(heights.size()) - 1;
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

void Copy(SDL_Surface* from, SDL_Rect source, SDL_Surface* to, int x, int y) {
    SDL_Rect target{x, y, source.w, source.h};
    SDL_BlitSurface(from, &source, to, &target);
}

// The picture and its edge pixels repeated one pixel outward.
void Draw(const Picture& p, SDL_Surface* page) {
    SDL_Surface* s = p.pixels.get();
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
            pictures.push_back(Rasterise(entry.path()));
    std::vector<int> layout = Place(pictures);
    const int pageWidth = layout.front();
    fs::create_directories(sheetDir);
    auto pageName = [&](int page) { return folder.Sheet + "_page" + std::to_string(page); };
    for (std::size_t page = 1; page < layout.size(); ++page) {
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, pageWidth, layout[page], 32, SDL_PIXELFORMAT_ABGR8888),
            SDL_FreeSurface);
        if (!surface)
            Fail(folder.Path, std::string("no memory for its atlas: ") + SDL_GetError());
        SDL_FillRect(surface.get(), nullptr, 0);
        for (auto& p : pictures)
            if (p.page == static_cast<int>(page) - 1)
                Draw(p, surface.get());
        fs::path file = sheetDir / (pageName(static_cast<int>(page) - 1) + ".png");
        if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
            Fail(file, std::string("cannot be written: ") + IMG_GetError());
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return Engine::ContentCatalog::NaturalLess(a.name, b.name);
    });
    nlohmann::json sprites = nlohmann::json::array();
    std::vector<std::string> names;
    for (auto& p : pictures) {
        nlohmann::json sprite = {{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}};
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

void AtlasBuilder::Build(const Engine::ContentCatalog& catalog, const fs::path& output) {
    std::error_code ec;
    fs::remove_all(output, ec);
    if (ec)
        Fail(output, "cannot be cleared: " + ec.message());
    std::map<std::string, std::string> sheetOfSprite;
    auto add = [&](const std::string& sprite, const std::string& sheet, const fs::path& file) {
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
    fs::create_directories(indexDir, ec);
    WriteText(indexDir / (std::string(Engine::SpriteIndexAsset::Address) + ".json"),
              Engine::SpriteIndexAsset::Write(sheetOfSprite));
}
