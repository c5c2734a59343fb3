#pragma once
// Object values of an IPrefsUser with JSON converters, straight on the PrefsStorage backend.
#include <string_view>

#include "toolkit/StorageUtils/IPrefsUser.h"
#include "toolkit/StorageUtils/PrefsStorage.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Quenda::Toolkit::StorageUtils {

class PrefsExtension {
  public:
    // Raises Engine::NullReferenceError "IStorage.Current is null" when no backend is set and
    // "IStorage.Current is not PrefsStorage" when it is another kind.
    static PrefsStorage& TryGetPrefsStorage();

    // Object forms; their bodies are in StorageObjects.h.
    template <class T>
    static void SaveObject(const IPrefsUser* user, std::string_view key, const T& value, bool isSave,
                           const JsonConverters& converters);
    template <class T>
    static T GetObject(const IPrefsUser* user, std::string_view key, T defaultValue,
                       const JsonConverters& converters);
};

}  // namespace Quenda::Toolkit::StorageUtils
