#pragma once
#include <string_view>

namespace Engine::ReferencePath {

// The one reading of a template's reference path: a leading "/" starts from the root, "." and
// empty parts stay, ".." steps up, any other part names a child. The template parser walks its
// node tree with it and TemplateFields the built objects, so both agree on what a path names.
// Cursor: ToRoot(), and Up() / Down(part) returning false when there is no such step.
template <class Cursor>
bool Walk(std::string_view path, Cursor& cursor) {
    if (!path.empty() && path.front() == '/') {
        cursor.ToRoot();
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (!(part == ".." ? cursor.Up() : cursor.Down(part)))
            return false;
    }
    return true;
}

}  // namespace Engine::ReferencePath
