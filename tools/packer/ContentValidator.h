#pragma once
// Checks the game's data records before they are packed, so that a broken reference fails the
// build instead of a run. Every problem found is appended to `errors` as
// "<file relative to contentDir>: <field>: <problem>"; the result is true when none was found.
// contentDir is the content root: the records are read from contentDir/data/<KindName>/*.json,
// and every other asset is loaded as ValidateAssetsLoad describes.
#include <filesystem>
#include <string>
#include <vector>

bool ValidateContent(const std::filesystem::path& contentDir, std::vector<std::string>& errors);
