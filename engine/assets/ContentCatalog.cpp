/*
 * Scans a content folder into bundles of addressed entries. Each known area is walked in natural
 * order; its files get a kind from area, group and extension, and join the bundle of their group,
 * or one of their own where the area has no groups. Folders of SVG pictures are set aside in a
 * separate list instead. Addresses and bundle names are checked for clashes once the whole list is
 * built, and again after another catalogue is merged in. The first misfit ends the scan with an
 * error naming the file.
 */
#include "engine/assets/ContentCatalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/assets/SpriteSheetAsset.h"
#include "engine/core/Errors.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct AreaRule {
    const char* Folder;
    bool Grouped;  // files sit in <Folder>/<Group>/, else directly in <Folder>/
};

// Bundles are listed in the order of this table, then in natural order within each area.
constexpr AreaRule Areas[] = {
    {"data", true},     {"templates", true}, {"scenes", false}, {"sprites", true},
    {"textures", true}, {"sounds", true},    {"bytes", true},
};

// Names starting with a dot are skipped by every scan, so a group folder holding only such files
// counts as empty.
bool Hidden(const fs::path& p) {
    return p.filename().string().starts_with(".");
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// File names can hold spaces ("scene home"); bundle file names should not.
std::string BundleFileSafe(const std::string& s) {
    // "scene home" becomes "scene_home". Different names can end up equal this way; CheckUnique
    // reports that as a clash.
    std::string out;
    for (unsigned char c : s) out += (std::isalnum(c) || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    return out;
}

std::vector<fs::path> SortedChildren(const fs::path& dir) {
    std::vector<fs::path> children;
    for (auto& entry : fs::directory_iterator(dir))
        if (!Hidden(entry.path()))
            children.push_back(entry.path());
    // Directory iteration has no specified order, so the sort is what makes scans repeatable.
    std::sort(children.begin(), children.end(), [](const fs::path& a, const fs::path& b) {
        return ContentCatalog::NaturalLess(a.filename().string(), b.filename().string());
    });
    return children;
}

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
    throw FormatError(file.string() + ": " + problem);
}

std::vector<std::byte> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(file, "cannot be read");
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        Fail(file, "cannot be read");
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// The kind of a file in an area, or an empty string when the area does not take its extension.
std::string KindOf(const std::string& area, const std::string& group, const std::string& ext) {
    // In this area the group folder's name is itself the kind: data/Level/a.json has kind "Level".
    if (area == "data")
        return ext == ".json" ? group : "";
    if (area == "templates")
        return ext == ".json" ? "Template" : "";
    if (area == "scenes")
        return ext == ".json" ? "Scene" : "";
    if (area == "sprites")
        return ext == ".json" ? "SpriteSheet" : ext == ".png" ? "Texture" : "";
    if (area == "textures")
        return ext == ".png" ? "Texture" : "";
    if (area == "sounds")
        return ext == ".wav" || ext == ".ogg" ? "Sound"
               : ext == ".json"               ? "SoundRecipe"
               : ext == ".score"              ? "Score"
                                              : "";
    if (area == "bytes")
        return "Bytes";
    return "";
}

void AddFile(const fs::path& file, const std::string& area, const std::string& group, CatalogBundle& bundle) {
    if (!fs::is_regular_file(file))
        Fail(file, "expected a file here, found a folder");
    std::string ext = Lower(file.extension().string());
    std::string kind = KindOf(area, group, ext);
    if (kind.empty())
        Fail(file, "the folder '" + area + "' does not take '" + ext + "' files");
    // Only the last extension is dropped, so "a.b.json" gets the address "a.b".
    CatalogEntry entry{file.stem().string(), kind, file, {}};
    if (entry.Address.empty())
        Fail(file, "has no name to use as its address");
    // Sheets are the one kind opened during a scan, since the names of their sprites are listed as
    // sub-assets. A parse error is thrown again with the file's path.
    if (kind == "SpriteSheet") {
        try {
            entry.SubAssets = SpriteSheetAsset::SpriteNames(entry.Address, ReadFile(file));
        } catch (const FormatError& e) {
            Fail(file, e.what());
        }
    }
    bundle.Entries.push_back(std::move(entry));
}

bool IsSvg(const fs::path& file) {
    return Lower(file.extension().string()) == ".svg";
}

bool IsPictureMeta(const fs::path& file) {
    // Tests the whole file name, as extension() would give only ".json".
    return Lower(file.filename().string()).ends_with(".meta.json");
}

// A folder of SVG pictures holds nothing else but their meta files.
bool IsPictureFolder(const fs::path& folder) {
    auto files = SortedChildren(folder);
    // An empty folder also returns false here. A single SVG is enough to make the folder a picture
    // folder, and from then on any other content is an error.
    if (std::none_of(files.begin(), files.end(), IsSvg))
        return false;
    for (auto& file : files)
        if (!fs::is_regular_file(file) || (!IsSvg(file) && !IsPictureMeta(file)))
            Fail(file, "a folder of SVG pictures holds only .svg files and their .meta.json");
    return true;
}

}  // namespace

// Walks both names together, comparing digit runs as numbers and other characters one by one. For
// "Level2" and "Level10" the runs are "2" and "10", so "Level2" comes first.
bool ContentCatalog::NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // The runs are compared as text, so a number of any length works without overflow.
            // Leading zeros go, but one digit stays: "007" becomes "7" and "000" becomes "0".
            // After that the longer run is the larger number, and runs of equal length compare
            // digit by digit.
            std::string_view da = std::string_view(a).substr(i, ei - i);
            std::string_view db = std::string_view(b).substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            if (da.size() != db.size())
                return da.size() < db.size();
            if (da != db)
                return da < db;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with nothing left comes first. What remains is
    // compared, not the full length, because zeros may have made equal parts differ in length:
    // "a01" precedes "a1b".
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // "a01" and "a1" get this far; plain text order puts "a01" first, so the sort never sees two
    // different names as equal.
    return a < b;  // equal up to leading zeros: fall back to a total order
}

ContentCatalog ContentCatalog::Scan(const fs::path& contentRoot) {
    ContentCatalog catalog;
    catalog.root = contentRoot;
    if (!fs::is_directory(contentRoot))
        Fail(contentRoot, "content folder not found");

    for (const AreaRule& area : Areas) {
        fs::path folder = contentRoot / area.Folder;
        // An area may be missing altogether; only the content root must exist.
        if (!fs::exists(folder))
            continue;
        if (!fs::is_directory(folder))
            Fail(folder, "expected a folder");
        for (auto& child : SortedChildren(folder)) {
            if (area.Grouped) {
                if (!fs::is_directory(child))
                    Fail(child,
                         std::string("files in '") + area.Folder + "' belong in a group folder below it");
                std::string group = child.filename().string();
                // Tested before a bundle is made, because AddFile would refuse .svg files in this
                // area. The folder's name becomes the sheet's name.
                if (area.Folder == std::string("sprites") && IsPictureFolder(child)) {
                    catalog.pictureFolders.push_back({group, child});
                    continue;
                }
                CatalogBundle bundle{std::string(area.Folder) + "_" + BundleFileSafe(group), {}};
                for (auto& file : SortedChildren(child)) AddFile(file, area.Folder, group, bundle);
                // Empty groups are dropped: CheckUnique takes the first entry of each bundle and
                // relies on there being one.
                if (!bundle.Entries.empty())
                    catalog.bundles.push_back(std::move(bundle));
            } else {
                // Only the bundle name is made file-safe: "scene home.json" goes into
                // "scenes_scene_home" but keeps the address "scene home".
                CatalogBundle bundle{std::string(area.Folder) + "_" + BundleFileSafe(child.stem().string()),
                                     {}};
                AddFile(child, area.Folder, "", bundle);
                catalog.bundles.push_back(std::move(bundle));
            }
        }
    }

    catalog.CheckUnique();
    return catalog;
}

void ContentCatalog::Merge(const ContentCatalog& other) {
    // Only bundles are taken over; the root and picture folders stay this catalogue's own. The
    // check runs after the insertion, so when it throws, the added bundles are still in the list.
    bundles.insert(bundles.end(), other.bundles.begin(), other.bundles.end());
    CheckUnique();
}

void ContentCatalog::CheckUnique() const {
    std::unordered_map<std::string, fs::path> addresses;
    std::unordered_map<std::string, std::string> bundleNames;
    for (auto& bundle : bundles) {
        const fs::path& first = bundle.Entries.front().File;
        // Names differing only in case clash too, since a case-insensitive file system would treat
        // them as one file.
        auto [it, added] = bundleNames.emplace(Lower(bundle.Name), first.string());
        if (!added)
            Fail(first, "its bundle name '" + bundle.Name + "' clashes with that of " + it->second);
        for (auto& entry : bundle.Entries) {
            // Addresses are compared with case, across all bundles and whatever the kind:
            // sprites/Ui/icons.json and sprites/Ui/icons.png both claim "icons" and clash. A
            // failed emplace keeps the earlier entry, so the message can name both files.
            auto [at, fresh] = addresses.emplace(entry.Address, entry.File);
            if (!fresh)
                Fail(entry.File, "address '" + entry.Address + "' is already used by " + at->second.string());
        }
    }
}

// Picture folders add nothing to this list, as their files belong to no bundle.
std::vector<fs::path> ContentCatalog::Files() const {
    std::vector<fs::path> files;
    for (auto& bundle : bundles)
        for (auto& entry : bundle.Entries) files.push_back(entry.File);
    return files;
}

}  // namespace Engine
