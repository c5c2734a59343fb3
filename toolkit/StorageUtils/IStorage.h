#pragma once
// The program's one persistent key-value store. A save with isSave true also makes everything
// written before it durable; with isSave false the value is visible at once and becomes durable
// at the next flush, which lets owners group writes.
//
// Object values are stored as JSON text. Templates cannot be virtual, so a backend implements
// the text primitives and SaveObject/LoadObject convert on top of them. Their bodies need the
// JSON library and live in StorageObjects.h, which only the .cpp files that use them include.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quenda::Toolkit::StorageUtils {

class IStorage {
  public:
    virtual ~IStorage() = default;

    virtual void SaveInt(std::string_view key, std::int32_t value, bool isSave) = 0;
    virtual void SaveFloat(std::string_view key, float value, bool isSave) = 0;
    virtual void SaveString(std::string_view key, std::string_view value, bool isSave) = 0;
    virtual void SaveObjectJson(std::string_view key, std::string_view jsonText, bool isSave) = 0;
    virtual std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue) = 0;
    // The stored JSON text, or empty text when the key is missing.
    virtual std::string LoadObjectJson(std::string_view key) = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void Clear() = 0;
    virtual bool Exists(std::string_view key) = 0;

    template <class T>
    void SaveObject(std::string_view key, const T& value, bool isSave);
    // Empty text gives the default; text that does not read as T raises Engine::FormatError.
    template <class T>
    T LoadObject(std::string_view key, T defaultValue);

    // The process-wide backend: a PrefsStorage until replaced; may be set to null.
    static IStorage* Current();
    static void SetCurrent(std::unique_ptr<IStorage> storage);
    // Back to a fresh PrefsStorage, as at start-up.
    static void ResetCurrent();
};

}  // namespace Quenda::Toolkit::StorageUtils
