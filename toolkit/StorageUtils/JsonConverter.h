#pragma once
// The converter argument of the storage's object forms, on the forward declaration of the JSON
// library so that storage headers stay light. Write rewrites the JSON value of an object before
// it becomes text; Read rewrites the parsed value before it becomes an object. Either may be
// empty. Converters run in the order given.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Quenda::Toolkit::StorageUtils {

using Json = nlohmann::ordered_json;

struct JsonConverter {
    std::function<void(Json&)> Write;
    std::function<void(Json&)> Read;
};
using JsonConverters = std::vector<JsonConverter>;

}  // namespace Quenda::Toolkit::StorageUtils
