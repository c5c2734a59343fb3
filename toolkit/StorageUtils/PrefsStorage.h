#pragma once
// The storage backend on the platform preferences (Engine::Prefs). Object values are stored
// as their JSON text in a string value.
#include "toolkit/StorageUtils/IStorage.h"
#include "toolkit/StorageUtils/JsonConverter.h"

namespace Quenda::Toolkit::StorageUtils {

class PrefsStorage : public IStorage {
  public:
    void SaveInt(std::string_view key, std::int32_t value, bool isSave) override;
    void SaveFloat(std::string_view key, float value, bool isSave) override;
    void SaveString(std::string_view key, std::string_view value, bool isSave) override;
    void SaveObjectJson(std::string_view key, std::string_view jsonText, bool isSave) override;
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) override;
    float LoadFloat(std::string_view key, float defaultValue) override;
    std::string LoadString(std::string_view key, std::string_view defaultValue) override;
    std::string LoadObjectJson(std::string_view key) override;
    void Delete(std::string_view key) override;
    void Clear() override;
    bool Exists(std::string_view key) override;

    using IStorage::LoadObject;
    using IStorage::SaveObject;

    template <class T>
    void SaveObject(std::string_view key, const T& value, bool isSave, const JsonConverters& converters);
    template <class T>
    T LoadObject(std::string_view key, T defaultValue, const JsonConverters& converters);

    // Flushes when isSave is true. A failed flush is logged by the preferences and returns false.
    bool TrySave(bool isSave);
};

}  // namespace Quenda::Toolkit::StorageUtils
