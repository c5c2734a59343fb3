// iconrender <svg> <name> <output dir> <size>...: rasterises the game's icon at each size into
// the icon theme's layout, <output dir>/<size>x<size>/apps/<name>.png, with the same SVG
// loader that draws every other picture of the game. Any problem fails the run, which fails
// the build.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int Usage() {
    std::fprintf(stderr, "usage: iconrender <svg> <name> <output dir> <size>...\n");
    return 2;
}

bool Render(const std::string& svg, int size, const fs::path& file, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr pixels(rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr, SDL_FreeSurface);
    if (rw)
        SDL_RWclose(rw);
    if (!pixels) {
        error = std::string("cannot be rasterised: ") + IMG_GetError();
        return false;
    }
    // The loader keeps the picture's aspect: a picture that is not square would come out smaller.
    if (pixels->w != size || pixels->h != size) {
        error = "is not square (rasterised at " + std::to_string(size) + " it is " +
                std::to_string(pixels->w) + "x" + std::to_string(pixels->h) + ")";
        return false;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec || IMG_SavePNG(pixels.get(), file.c_str()) != 0) {
        error = "cannot be written to " + file.string() + ": " + (ec ? ec.message() : IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return Usage();
    const fs::path source = argv[1];
    const std::string name = argv[2];
    const fs::path output = argv[3];
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) {
        std::string_view text = argv[i];
        int size = 0;
        auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (problem != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
            std::fprintf(stderr, "iconrender: error: '%s' is not a size from 1 to 4096\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "iconrender: error: %s cannot be read\n", source.c_str());
        return 1;
    }
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::string error;
        if (!Render(svg, size, output / folder / "apps" / (name + ".png"), error)) {
            std::fprintf(stderr, "iconrender: error: %s %s\n", source.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
