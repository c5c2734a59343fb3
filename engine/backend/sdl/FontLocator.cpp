/*
 * Picks the file path of a font able to show Simplified Chinese: fontconfig's answer is taken when
 * that file exists on disk, otherwise a fixed list of paths is tried in order, and an empty string
 * tells the caller that nothing was found.
 */
#include "engine/backend/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace Engine {
namespace {

// fontconfig answers with its nearest font even when nothing covers the language, so the match
// only counts when its language set really holds Chinese.
std::string MatchWithFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    std::string path;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    // Both substitutions have to run before FcFontMatch: they complete the bare language pattern
    // with the configuration's rules and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcLangSet* langs = nullptr;
        // `file` and `langs` point into `match`, which owns them, so the path is copied out before
        // `match` is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    // The pattern holds its own copy of the language set, so this one is still ours to destroy.
    FcLangSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace

std::string FontLocator::FindCjkFont() {
    std::string matched = MatchWithFontconfig();
    if (!matched.empty() && std::filesystem::exists(matched))
        return matched;
    for (const char* known :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
        if (std::filesystem::exists(known))
            return known;
    return {};
}

}  // namespace Engine
