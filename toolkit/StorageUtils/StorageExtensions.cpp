/*
 * Turns a user and a short key into one full key and passes it on to whichever backend is current.
 * The backend is looked up again in each operation and not kept, so a replacement takes effect
 * from the next call. The object forms and PrefsExtension build their keys with GetKey too, so the
 * same user and key lead to the same entry in each form.
 */
#include "toolkit/StorageUtils/StorageExtensions.h"

#include "engine/core/Errors.h"

namespace Quenda::Toolkit::StorageUtils {

std::string StorageExtensions::GetKey(const IStorageUser* user, std::string_view key) {
    if (!user)
        throw Engine::NullReferenceError("Object reference not set to an instance of an object.");
    // The two parts are joined without a separator. Changing this form would leave values saved
    // under the old keys out of reach.
    std::string composed(user->StorageTypeName());
    composed += key;
    return composed;
}

IStorage& StorageExtensions::TryGetStorageUtil() {
    IStorage* storage = IStorage::Current();
    if (!storage)
        throw Engine::NullReferenceError("IStorage.Current is null");
    return *storage;
}

std::int32_t StorageExtensions::GetInt(const IStorageUser* user, std::string_view key,
                                       std::int32_t defaultValue) {
    IStorage& storage = TryGetStorageUtil();
    // The composed key is a temporary that lives until the call returns, so a backend that needs
    // it for longer has to copy it.
    return storage.LoadInt(GetKey(user, key), defaultValue);
}

float StorageExtensions::GetFloat(const IStorageUser* user, std::string_view key, float defaultValue) {
    IStorage& storage = TryGetStorageUtil();
    return storage.LoadFloat(GetKey(user, key), defaultValue);
}

std::string StorageExtensions::GetString(const IStorageUser* user, std::string_view key,
                                         std::string_view defaultValue) {
    IStorage& storage = TryGetStorageUtil();
    return storage.LoadString(GetKey(user, key), defaultValue);
}

void StorageExtensions::SaveInt(const IStorageUser* user, std::string_view key, std::int32_t value,
                                bool isSave) {
    IStorage& storage = TryGetStorageUtil();
    storage.SaveInt(GetKey(user, key), value, isSave);
}

void StorageExtensions::SaveFloat(const IStorageUser* user, std::string_view key, float value, bool isSave) {
    IStorage& storage = TryGetStorageUtil();
    storage.SaveFloat(GetKey(user, key), value, isSave);
}

void StorageExtensions::SaveString(const IStorageUser* user, std::string_view key, std::string_view value,
                                   bool isSave) {
    IStorage& storage = TryGetStorageUtil();
    storage.SaveString(GetKey(user, key), value, isSave);
}

void StorageExtensions::Delete(const IStorageUser* user, std::string_view key) {
    IStorage& storage = TryGetStorageUtil();
    storage.Delete(GetKey(user, key));
}

}  // namespace Quenda::Toolkit::StorageUtils
