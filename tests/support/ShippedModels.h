#pragma once
// The role model templates the content ships ("Unit000", …), in order: tests that hold a rule
// over every model read them here, so a new model is checked without a count to raise.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Data/ModelKey.h"

inline std::vector<std::string> ShippedModelKeys() {
    std::vector<std::string> keys;
    for (const auto& file : std::filesystem::directory_iterator(TEST_SOURCE_DIR "/content/templates/models"))
        if (file.path().extension() == ".json" &&
            Runtime::Data::ModelKey::Number(file.path().stem().string()))
            keys.push_back(file.path().stem().string());
    std::sort(keys.begin(), keys.end());
    return keys;
}
