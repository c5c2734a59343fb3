#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/DataFolder.h"

namespace Engine {
namespace {

// File layout: {"format":1,"entries":[[key,kind,value],...]}, kind "i", "f" or "s".
// Text that is not valid UTF-8 cannot be a JSON string; it is kept byte for byte as
// {"hex":"..."} instead of being refused or mangled. Non-finite floats are written as the
// strings "NaN", "Infinity" and "-Infinity" because JSON has no number for them.
using Json = nlohmann::ordered_json;
using Value = std::variant<std::int32_t, float, std::string>;
// Parse() accepts this number only, so raising it without also reading the former layout makes
// existing files count as damaged and be moved aside.
constexpr int FormatVersion = 1;

struct Store {
    bool open = false;
    bool inMemory = false;
    std::filesystem::path folder;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    std::string flushed;  // the bytes of the last flush that succeeded
    // Set when the file exists but may not be read: the store plays in memory and never
    // writes over a file it could not read.
    std::string readOnlyReason;
    // The last flush error reported, so a folder that stays unwritable is reported once.
    std::string lastFlushError;
    Prefs::LoadLoss loadLoss = Prefs::LoadLoss::None;
};

std::function<void(const std::string&)>& FlushObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

Store& TheStore() {
    static Store store;
    return store;
}

// Open() sets the open flag even when the folder cannot be created, so a failing default folder is
// tried once and not on each access.
Store& OpenStore() {
    Store& store = TheStore();
    if (!store.open)
        Prefs::Open(DataFolder::Default());
    return store;
}

class ShapeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file is there but this process may not read it: not damage, so it is left untouched.
class AccessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Strict check, since Json::dump() throws on a string that is not valid UTF-8. The lead byte fixes
// the length and the first bits, and each continuation byte adds six: E2 82 AC starts as 2,
// becomes 0x82 and then 0x20AC.
bool IsValidUtf8(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

Json EncodeText(std::string_view text) {
    if (IsValidUtf8(text))
        return Json(text);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    // Iterating as unsigned char keeps both indexes within 0 to 15 even where char is signed: byte
    // FF gives 15 and 15, written as ff.
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 0x0F];
    }
    return Json{{"hex", hex}};
}

std::string DecodeText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    // The order of these tests matters: [] on a const Json requires the key to exist, so
    // contains() comes first. An object with further members is refused.
    if (!value.is_object() || value.size() != 1 || !value.contains("hex") || !value["hex"].is_string())
        throw ShapeError("a text is neither a string nor {\"hex\":...}");
    const auto& hex = value["hex"].get_ref<const std::string&>();
    if (hex.size() % 2 != 0)
        throw ShapeError("odd length of a hex text");
    // Accepts only the lower-case digits that EncodeText() writes, so 4A is refused while 4a gives
    // 4 << 4 | 10, which is 74.
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        throw ShapeError("bad digit in a hex text");
    };
    std::string text;
    text.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
        text += static_cast<char>((nibble(hex[i]) << 4) | nibble(hex[i + 1]));
    return text;
}

Json EncodeFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // A float converts to double exactly and the dumped double reads back exactly, so the
    // narrowing in DecodeFloat() restores the same value: 0.1f is stored as 0.10000000149011612.
    return static_cast<double>(value);
}

float DecodeFloat(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        // Checked before the cast because converting a double beyond the float range is undefined.
        // 1e39 is valid JSON but exceeds FLT_MAX, about 3.4e38; the negated form would refuse NaN
        // as well.
        if (!(std::fabs(d) <= FLT_MAX))
            throw ShapeError("a float value is out of range");
        return static_cast<float>(d);
    }
    if (value == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (value == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    throw ShapeError("a float value is not a number");
}

std::int32_t DecodeInt(const Json& value) {
    // The parser stores non-negative integers as unsigned, and is_number_integer() is true for
    // those too, so this case goes first: 2147483648 fails here, while -5 falls through to the
    // signed test. A number written as 3.0 matches neither and is refused.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw ShapeError("an int value is out of range");
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            throw ShapeError("an int value is out of range");
        return static_cast<std::int32_t>(n);
    }
    throw ShapeError("an int value is not an integer");
}

std::string Serialize(const Store& store) {
    Json entries = Json::array();
    for (const auto& [key, value] : store.values) {
        Json entry = Json::array({EncodeText(key)});
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            entry.push_back("i");
            entry.push_back(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            // The kind letter tells a float written as the text NaN from a string with the same
            // text.
            entry.push_back("f");
            entry.push_back(EncodeFloat(*f));
        } else {
            entry.push_back("s");
            entry.push_back(EncodeText(std::get<std::string>(value)));
        }
        entries.push_back(std::move(entry));
    }
    Json document = {{"format", FormatVersion}, {"entries", std::move(entries)}};
    return document.dump();
}

// A file that is not a store at all throws ShapeError. A single entry that does not read is
// dropped and described in `dropped`: one bad value must not cost every other one.
std::map<std::string, Value, std::less<>> Parse(const std::string& text, std::vector<std::string>& dropped) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        throw ShapeError(error.what());
    }
    if (!document.is_object() || !document.contains("format") || document["format"] != FormatVersion ||
        !document.contains("entries") || !document["entries"].is_array())
        throw ShapeError("not a preferences file of format " + std::to_string(FormatVersion));
    std::map<std::string, Value, std::less<>> values;
    std::size_t index = 0;
    for (const auto& entry : document["entries"]) {
        std::string key = "entry " + std::to_string(index++);
        try {
            if (entry.is_array() && !entry.empty())
                key = DecodeText(entry[0]);
            if (!entry.is_array() || entry.size() != 3 || !entry[1].is_string())
                throw ShapeError("not [key, kind, value]");
            const auto& kind = entry[1].get_ref<const std::string&>();
            // The right side of an assignment is evaluated first, so a value that fails to decode
            // leaves no default element under the key. When a key occurs twice the later readable
            // entry wins, even with another kind.
            if (kind == "i")
                values[key] = DecodeInt(entry[2]);
            else if (kind == "f")
                values[key] = DecodeFloat(entry[2]);
            else if (kind == "s")
                values[key] = DecodeText(entry[2]);
            else
                throw ShapeError("unknown kind \"" + kind + "\"");
        } catch (const ShapeError& error) {
            dropped.push_back(key + ": " + error.what());
        }
    }
    return values;
}

// Reads the whole file. Returns false when it does not exist; throws AccessError when it may not
// be read and ShapeError when it exists but cannot be read (a FIFO, a folder, a file far larger
// than any store).
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    RegularFile::Result file = RegularFile::Read(path, Prefs::MaxFileBytes);
    switch (file.State) {
        case RegularFile::Status::Read:
            out = std::move(file.Bytes);
            return true;
        case RegularFile::Status::Missing:
            return false;
        case RegularFile::Status::Denied:
            throw AccessError(file.Problem);
        default:
            throw ShapeError(file.Problem);
    }
}

// A store file that is a symbolic link is written where it points, so the link stays.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
    // rename() replaces a link itself, not what it points to, so the real path is needed. The
    // temporary file then also lies beside the real file, within one file system.
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    auto target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

// The stamp counts whole seconds, so a second file set aside within the same second gets the
// suffix -1 and the next one -2.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = file.string() + ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = AsidePath(file);
    if (::rename(file.c_str(), aside.c_str()) == 0) {
        Debug::LogError("Prefs: cannot read " + file.string() + " (" + reason + "); moved it to " +
                        aside.string() + " and started from an empty store");
    } else {
        Debug::LogError("Prefs: cannot read " + file.string() + " (" + reason + ") and cannot move it to " +
                        aside.string() + ": " + ErrnoText(errno) + "; started from an empty store");
    }
}

// write() may take only part of the bytes, so the loop goes on where it stopped: with 6 of 10
// written, the next call gets the last 4. On failure errno still holds the cause.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file as it was is kept beside the store before the entries that did not read are dropped
// for good at the next flush.
bool WriteAside(const std::filesystem::path& aside, std::string_view text) {
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool kept = fd >= 0 && WriteAll(fd, std::string(text)) && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return kept;
}

void KeepCopyAside(const std::filesystem::path& file, const std::string& text,
                   const std::vector<std::string>& dropped) {
    std::filesystem::path aside = AsidePath(file);
    const bool kept = WriteAside(aside, text);
    for (const auto& entry : dropped)
        Debug::LogError("Prefs: dropped an entry of " + file.string() + " that does not read: " + entry +
                        "; " + (kept ? "the file as it was is kept at " : "cannot keep a copy at ") +
                        aside.string());
}

// Temporary file in the same folder, synced, renamed over the old one, folder synced: a crash
// at any point leaves the old file or the new one. The temporary file gets a fresh name, created
// exclusively, so a flush through a symbolic link never truncates or removes a file it did not
// create. Returns the failure, or empty text.
std::string WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path folder = file.parent_path();
    std::string pattern = file.string() + ".tmp-XXXXXX";
    auto fail = [&](const std::string& what, int error) { return what + ": " + ErrnoText(error); };
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temp = pattern;
    // Named without its random part, so one failure repeated reads as the same failure.
    if (fd < 0)
        return fail("cannot create a temporary file " + file.string() + ".tmp-*", errno);
    // The file's data and size are what a reader needs; its times are not worth a second write.
    if (!WriteAll(fd, bytes) || ::fdatasync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot write " + file.string() + ".tmp-*", error);
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("cannot close " + file.string() + ".tmp-*", error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("cannot rename " + file.string() + ".tmp-* over it", error);
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail("cannot open folder " + folder.string(), errno);
    if (::fsync(dir) != 0) {
        int error = errno;
        ::close(dir);
        return fail("cannot sync folder " + folder.string(), error);
    }
    ::close(dir);
    return {};
}

// A flush killed before its rename leaves its temporary file. In the game's own folder a file of
// that exact name shape is ours; beside the target of a linked store it may not be, so it stays.
void RemoveOwnLeftovers(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_symlink(file, error))
        return;
    const std::string prefix = file.filename().string() + ".tmp-";
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

// Gives null both for a missing key and for a key of another kind. The pointer aims into the map,
// so the getters copy the value before anything can change it.
template <class T>
const T* Lookup(std::string_view key) {
    Store& store = OpenStore();
    auto it = store.values.find(key);
    if (it == store.values.end())
        return nullptr;
    return std::get_if<T>(&it->second);
}

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return std::memcmp(&a, &b, sizeof a) == 0;  // NaN is itself, -0 is not 0
    else
        return a == b;
}

template <class T>
void Assign(std::string_view key, T value) {
    Store& store = OpenStore();
    auto it = store.values.find(key);
    if (it == store.values.end())
        store.values.emplace(std::string(key), Value(std::move(value)));
    else if (const T* held = std::get_if<T>(&it->second); held && Same(*held, value))
        return;  // nothing changed: nothing more to make durable
    else
        it->second = std::move(value);
    store.dirty = true;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& folder) {
    Store& store = TheStore();
    if (store.open)
        Close();
    store = Store{};
    store.open = true;
    store.folder = folder;
    if (!DataFolder::Ensure(store.folder))
        return false;

    std::filesystem::path file = FilePath();
    RemoveOwnLeftovers(file);
    std::string text;
    try {
        std::vector<std::string> dropped;
        if (ReadFile(file, text))
            store.values = Parse(text, dropped);
        if (!dropped.empty()) {
            KeepCopyAside(file, text, dropped);
            store.loadLoss = LoadLoss::Entries;
        }
    } catch (const AccessError& error) {
        store.values.clear();
        store.readOnlyReason = error.what();
        Debug::LogError("Prefs: cannot read " + file.string() + " (" + store.readOnlyReason +
                        "); left it as it is and play without saving");
    } catch (const ShapeError& error) {
        store.values.clear();
        MoveAside(file, error.what());
        store.loadLoss = LoadLoss::WholeFile;
    }
    return true;
}

void Prefs::OpenInMemory() {
    Store& store = TheStore();
    if (store.open)
        Close();
    store = Store{};
    store.open = true;
    store.inMemory = true;
}

bool Prefs::Close() {
    Store& store = TheStore();
    // Must come before Flush(), which on a closed store would open the default folder.
    if (!store.open)
        return true;
    // The store is reset whatever the flush returns, so after false the pending changes are gone.
    bool flushed = Flush();
    store = Store{};
    return flushed;
}

bool Prefs::IsOpen() {
    return TheStore().open;
}

Prefs::LoadLoss Prefs::LastLoadLoss() {
    return TheStore().loadLoss;
}

// The two texts are never set together: with readOnlyReason set, Flush() returns before it tries
// to write.
std::string Prefs::SavingProblem() {
    const Store& store = TheStore();
    return store.readOnlyReason.empty() ? store.lastFlushError : store.readOnlyReason;
}

// The observer is kept outside Store, so it stays in place across Open() and Close().
void Prefs::SetFlushObserver(std::function<void(const std::string&)> observer) {
    FlushObserver() = std::move(observer);
}

std::filesystem::path Prefs::KeepAside(std::string_view name, std::string_view text) {
    const Store& store = TheStore();
    if (store.inMemory || store.folder.empty())
        return {};
    std::filesystem::path aside = AsidePath(store.folder / name);
    return WriteAside(aside, text) ? aside : std::filesystem::path();
}

std::filesystem::path Prefs::FilePath() {
    const Store& store = TheStore();
    if (store.inMemory || store.folder.empty())
        return {};
    return store.folder / FileName;
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Assign(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Assign(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Assign(key, std::string(value));
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* value = Lookup<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Lookup<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Lookup<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

// True for a value of any kind, so GetInt() may still return its default for a key that exists.
bool Prefs::HasKey(std::string_view key) {
    Store& store = OpenStore();
    return store.values.find(key) != store.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = OpenStore();
    // Deleting a missing key leaves the store as clean as it was, so it causes no later write.
    if (auto it = store.values.find(key); it != store.values.end()) {
        store.values.erase(it);
        store.dirty = true;
    }
}

void Prefs::DeleteAll() {
    Store& store = OpenStore();
    store.values.clear();
    store.dirty = true;
}

bool Prefs::Flush() {
    Store& store = OpenStore();
    if (!store.dirty)
        return true;
    if (!store.readOnlyReason.empty())
        return false;
    if (store.inMemory && !FlushObserver()) {
        store.dirty = false;
        return true;
    }
    std::string bytes = Serialize(store);
    // Changed and changed back since the last flush: the file already holds these bytes.
    if (bytes == store.flushed) {
        store.dirty = false;
        return true;
    }
    if (!store.inMemory) {
        std::string failure = store.folder.empty() ? std::string("there is no data folder")
                                                   : WriteAtomically(WriteTarget(FilePath()), bytes);
        if (!failure.empty()) {
            if (failure != store.lastFlushError)
                Debug::LogError("Prefs: flush of " + FilePath().string() + " failed: " + failure);
            store.lastFlushError = failure;
            return false;
        }
        store.lastFlushError.clear();
    }
    store.dirty = false;
    if (FlushObserver())
        FlushObserver()(bytes);
    store.flushed = std::move(bytes);
    return true;
}

}  // namespace Engine
