#pragma once
// Reads and writes of a storage user's values through IStorage::Current(), under keys prefixed
// with the user's class name. Each operation fetches the backend first, then composes the key,
// so an unset backend is reported before an empty user.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/StorageUtils/IStorage.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Quenda::Toolkit::StorageUtils {

class StorageExtensions {
  public:
    // The class name immediately followed by the key: "Runtime.GameLogic.Managers.UserManagerCoin".
    // A null user raises Engine::NullReferenceError.
    static std::string GetKey(const IStorageUser* user, std::string_view key);
    // Raises Engine::NullReferenceError "IStorage.Current is null" when no backend is set.
    static IStorage& TryGetStorageUtil();

    static std::int32_t GetInt(const IStorageUser* user, std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(const IStorageUser* user, std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(const IStorageUser* user, std::string_view key,
                                 std::string_view defaultValue = {});
    static void SaveInt(const IStorageUser* user, std::string_view key, std::int32_t value, bool isSave);
    static void SaveFloat(const IStorageUser* user, std::string_view key, float value, bool isSave);
    static void SaveString(const IStorageUser* user, std::string_view key, std::string_view value,
                           bool isSave);
    static void Delete(const IStorageUser* user, std::string_view key);

    // Object forms; their bodies are in StorageObjects.h.
    template <class T>
    static T GetObject(const IStorageUser* user, std::string_view key, T defaultValue);
    template <class T>
    static void SaveObject(const IStorageUser* user, std::string_view key, const T& value, bool isSave);
};

}  // namespace Quenda::Toolkit::StorageUtils
