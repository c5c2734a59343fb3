/*
 * Forwards storage operations to the process-wide Engine::Prefs and keeps no state of its own.
 * Each save sets the value first and then passes isSave to TrySave, so a value saved without it
 * still waits for a later flush. Objects go through the same string calls as plain text, so one
 * key cannot hold both a string and an object.
 */
#include "toolkit/StorageUtils/PrefsStorage.h"

#include "engine/prefs/Prefs.h"

namespace Quenda::Toolkit::StorageUtils {

void PrefsStorage::SaveInt(std::string_view key, std::int32_t value, bool isSave) {
    Engine::Prefs::SetInt(key, value);
    TrySave(isSave);
}

void PrefsStorage::SaveFloat(std::string_view key, float value, bool isSave) {
    Engine::Prefs::SetFloat(key, value);
    TrySave(isSave);
}

void PrefsStorage::SaveString(std::string_view key, std::string_view value, bool isSave) {
    Engine::Prefs::SetString(key, value);
    TrySave(isSave);
}

void PrefsStorage::SaveObjectJson(std::string_view key, std::string_view jsonText, bool isSave) {
    Engine::Prefs::SetString(key, jsonText);
    TrySave(isSave);
}

std::int32_t PrefsStorage::LoadInt(std::string_view key, std::int32_t defaultValue) {
    return Engine::Prefs::GetInt(key, defaultValue);
}

float PrefsStorage::LoadFloat(std::string_view key, float defaultValue) {
    return Engine::Prefs::GetFloat(key, defaultValue);
}

std::string PrefsStorage::LoadString(std::string_view key, std::string_view defaultValue) {
    return Engine::Prefs::GetString(key, defaultValue);
}

std::string PrefsStorage::LoadObjectJson(std::string_view key) {
    return Engine::Prefs::GetString(key, "");
}

void PrefsStorage::Delete(std::string_view key) {
    Engine::Prefs::DeleteKey(key);
}

void PrefsStorage::Clear() {
    Engine::Prefs::DeleteAll();
}

bool PrefsStorage::Exists(std::string_view key) {
    return Engine::Prefs::HasKey(key);
}

bool PrefsStorage::TrySave(bool isSave) {
    // The short circuit skips the flush when isSave is false and still gives true, so true alone
    // does not mean that anything was flushed.
    return !isSave || Engine::Prefs::Flush();
}

}  // namespace Quenda::Toolkit::StorageUtils
