/*
 * Carries objects to and from the text that a backend stores. A save converts the value with
 * ToJsonText and hands the text to SaveObjectJson; a load takes the text from LoadObjectJson and
 * parses it, or returns the caller's default when there is none. The static forms only find the
 * backend and compose the key before they call these members.
 */
#pragma once
// The bodies of the storage's object forms (SaveObject, LoadObject, GetObject). They need the
// JSON library, so only the .cpp files that save or load objects include this header; the
// storage headers declare the forms.
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/StorageUtils/IStorage.h"
#include "toolkit/StorageUtils/JsonConvention.h"
#include "toolkit/StorageUtils/PrefsExtension.h"
#include "toolkit/StorageUtils/PrefsStorage.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Quenda::Toolkit::StorageUtils {

template <class T>
void IStorage::SaveObject(std::string_view key, const T& value, bool isSave) {
    // The text is complete before the backend is called, so a conversion that throws leaves the
    // stored value as it was.
    SaveObjectJson(key, ToJsonText(value), isSave);
}

template <class T>
T IStorage::LoadObject(std::string_view key, T defaultValue) {
    std::string text = LoadObjectJson(key);
    if (text.empty())
        return defaultValue;
    // The text is read into a new T, so a member missing from it gets the value from T's
    // constructor, not the one in defaultValue. Text that does not parse throws and does not fall
    // back to the default.
    return FromJsonText<T>(text);
}

template <class T>
void PrefsStorage::SaveObject(std::string_view key, const T& value, bool isSave,
                              const JsonConverters& converters) {
    SaveObjectJson(key, ToJsonText(value, converters), isSave);
}

template <class T>
T PrefsStorage::LoadObject(std::string_view key, T defaultValue, const JsonConverters& converters) {
    std::string text = LoadObjectJson(key);
    if (text.empty())
        return defaultValue;
    // Read converters run first to last, as the Write ones did, not in reverse; converters that
    // build on each other must allow for that. A returned default passes through none of them.
    return FromJsonText<T>(text, converters);
}

template <class T>
T StorageExtensions::GetObject(const IStorageUser* user, std::string_view key, T defaultValue) {
    IStorage& storage = TryGetStorageUtil();
    return storage.LoadObject<T>(GetKey(user, key), std::move(defaultValue));
}

template <class T>
void StorageExtensions::SaveObject(const IStorageUser* user, std::string_view key, const T& value,
                                   bool isSave) {
    IStorage& storage = TryGetStorageUtil();
    storage.SaveObject(GetKey(user, key), value, isSave);
}

template <class T>
void PrefsExtension::SaveObject(const IPrefsUser* user, std::string_view key, const T& value, bool isSave,
                                const JsonConverters& converters) {
    PrefsStorage& storage = TryGetPrefsStorage();
    storage.SaveObject(StorageExtensions::GetKey(user, key), value, isSave, converters);
}

template <class T>
T PrefsExtension::GetObject(const IPrefsUser* user, std::string_view key, T defaultValue,
                            const JsonConverters& converters) {
    PrefsStorage& storage = TryGetPrefsStorage();
    return storage.LoadObject<T>(StorageExtensions::GetKey(user, key), std::move(defaultValue), converters);
}

}  // namespace Quenda::Toolkit::StorageUtils
