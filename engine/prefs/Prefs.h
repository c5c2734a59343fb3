#pragma once
// The platform preferences: one process-wide map from string key to a 32-bit integer, a 32-bit
// float or a string, kept in one file in the data folder. Changes are visible at once and become
// durable only at Flush(), which replaces the file atomically: after a crash the file holds the
// last completed flush, never a mix of two.
//
// Using the store before Open() opens the default data folder, as the platform's store is
// always there. Tests and the --data-dir flag open a folder of their own first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
  public:
    static constexpr std::string_view FileName = "prefs.json";
    // A store of a long-played game is tens of kilobytes; a larger file is damage and is moved aside.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

    // Loads the store of the folder, creating the folder (mode 0700) when missing. A store file
    // that cannot be read is moved aside with a logged error and the store starts empty; single
    // entries that do not read are dropped with a logged error, a copy of the file kept aside
    // and the rest loaded; one this
    // process may not read is left untouched and the store plays in memory without saving. Only a
    // regular file (or a link to one) is read, and a link stays a link. A store already open is
    // flushed and closed first. Returns false when the folder cannot be created; the store then
    // works in memory and every flush fails (reported once per distinct failure).
    static bool Open(const std::filesystem::path& folder);
    // A store without a file, for tests and simulations: Flush() has nothing to write.
    static void OpenInMemory();
    // Flushes pending changes and forgets the store; returns the flush result.
    static bool Close();
    static bool IsOpen();
    // The store file, or an empty path for an in-memory store.
    static std::filesystem::path FilePath();
    // Keeps text the game is about to drop (a stored value it cannot read) as a file of its own
    // beside the store, "<name>.corrupt-<time>", created exclusively; returns its path, or an empty
    // path for an in-memory store or when it cannot be written.
    static std::filesystem::path KeepAside(std::string_view name, std::string_view text);
    // Why saving does not work: the store file could not be read for lack of permission, or the
    // last flush failed. Empty text while saving works.
    static std::string SavingProblem();
    // What the last Open lost: nothing, single entries (dropped), or the whole file (moved aside).
    enum class LoadLoss { None, Entries, WholeFile };
    static LoadLoss LastLoadLoss();

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A missing key, or a key holding another kind, reads as the default.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the whole store durably. I/O failures are logged as errors and return false; the
    // changes stay pending so a later flush can still write them.
    static bool Flush();

    // Test seam: called with the bytes of every flush that became durable (in memory too).
    static void SetFlushObserver(std::function<void(const std::string&)> observer);
};

}  // namespace Engine
