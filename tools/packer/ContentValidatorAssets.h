#pragma once
// The second half of the content checks: every asset of content/ (templates, scenes, sprite
// sheets, sounds and recipes) goes through the loader the game uses, and every template's
// component fields through the set-up the game runs, so content the game cannot read fails the
// build. Problems are appended to `errors` as "<file relative to contentDir>: <problem>"; the
// result is true when none was found. Data records are read by ValidateContent.
#include <filesystem>
#include <string>
#include <vector>

bool ValidateAssetsLoad(const std::filesystem::path& contentDir, std::vector<std::string>& errors);
