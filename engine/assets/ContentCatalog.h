#pragma once
// The one place that knows how content/ is laid out and which assets share a bundle. Editor
// simulation reads assets through it; the packer packs the same grouping.
//
//   data/<Kind>/<Address>.json        kind <Kind>      one bundle per kind folder
//   templates/<Group>/<Address>.json  "Template"       one bundle per group
//   scenes/<Address>.json             "Scene"          one bundle per scene
//   sprites/<Group>/<Address>.json    "SpriteSheet"    one bundle per group, with
//   sprites/<Group>/<Address>.png     "Texture"          the images its sheets cut
//   sprites/<Sheet>/<sprite>.svg      (pictures)       a picture folder: not an asset itself;
//   sprites/<Sheet>/<sprite>.meta.json                   the packer makes it a sheet and atlas
//   textures/<Group>/<Address>.png    "Texture"        one bundle per group
//   sounds/<Group>/<Address>.wav|ogg  "Sound"          one bundle per group
//   bytes/<Group>/<Address>.<any>     "Bytes"          one bundle per group
//
// Other top-level folders (recipes of the art generator, notes) are not assets. Within these
// folders and within a group, bundles and entries are listed in natural order ("Level2" before
// "Level10"), so every scan lists them the same way.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct CatalogEntry {
    std::string Address;
    std::string Kind;
    std::filesystem::path File;
    std::vector<std::string> SubAssets;
};

// A folder of SVG pictures that the packer turns into one sheet named after the folder.
struct PictureFolder {
    std::string Sheet;
    std::filesystem::path Path;
};

struct CatalogBundle {
    std::string Name;
    std::vector<CatalogEntry> Entries;
};

class ContentCatalog {
  public:
    // Throws FormatError naming the file and its problem for content that does not fit the layout
    // (a misplaced file, an unknown extension, an address used twice, an unreadable sprite sheet).
    static ContentCatalog Scan(const std::filesystem::path& contentRoot);

    const std::filesystem::path& Root() const { return root; }
    const std::vector<CatalogBundle>& Bundles() const { return bundles; }
    const std::vector<PictureFolder>& PictureFolders() const { return pictureFolders; }
    // Adds the bundles of another catalogue (the packed pictures); throws FormatError when an
    // address or bundle name is then used twice.
    void Merge(const ContentCatalog& other);
    // Every asset file, for build dependencies.
    std::vector<std::filesystem::path> Files() const;

    // "a2" < "a10": digit runs compare by value.
    static bool NaturalLess(const std::string& a, const std::string& b);

  private:
    void CheckUnique() const;

    std::filesystem::path root;
    std::vector<CatalogBundle> bundles;
    std::vector<PictureFolder> pictureFolders;
};

}  // namespace Engine
