/*
 * Turns entries and their payloads into the bytes of one bundle, and reads the table back from
 * such bytes. Encode builds the table in a Writer of its own first, because the header in front of
 * it states the table's size. Decode reads the same fields in the same order through
 * bounds-checked Readers and returns the table without copying payload bytes; an entry's bytes
 * start at PayloadStart plus its Offset. A change to the fields on one side needs the same change
 * on the other.
 */
#include "engine/assets/BundleFormat.h"

#include <cstring>
#include <limits>
#include <unordered_set>

#include "engine/core/Errors.h"

namespace Engine {
namespace {

constexpr char Magic[4] = {'Q', 'B', 'N', 'D'};
// Four magic bytes and three 32-bit numbers: 4 + 3 * 4 = 16.
constexpr std::size_t HeaderSize = 16;

class Writer {
  public:
    std::vector<std::byte> Bytes;

    void U16(std::uint16_t v) { Put(v, 2); }
    void U32(std::uint32_t v) { Put(v, 4); }
    void U64(std::uint64_t v) { Put(v, 8); }
    void Text(const std::string& s) {
        // The length is stored in 16 bits; a longer name would lose its high bits there and put
        // the reader out of step for the rest of the table.
        if (s.size() > std::numeric_limits<std::uint16_t>::max())
            throw FormatError("name too long for a bundle table: " + s.substr(0, 64));
        U16(static_cast<std::uint16_t>(s.size()));
        auto p = reinterpret_cast<const std::byte*>(s.data());
        Bytes.insert(Bytes.end(), p, p + s.size());
    }

  private:
    // Writes the low size bytes of v, lowest first, on any machine: 0x0102 with size 2 becomes 02
    // 01.
    void Put(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) Bytes.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
    }
};

// Refers to the name and the bytes without copying them, so both must outlive it. Each read calls
// Need before it moves pos, so pos never passes the end and the subtraction in Need cannot wrap.
class Reader {
  public:
    Reader(const std::string& bundleName, std::span<const std::byte> bytes)
        : name(bundleName), bytes(bytes) {}

    std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
    std::uint64_t U64() { return Get(8); }
    std::string Text() {
        std::size_t n = U16();
        Need(n);
        std::string s(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return s;
    }
    std::size_t Position() const { return pos; }
    [[noreturn]] void Fail(const std::string& problem) const {
        throw FormatError("bundle '" + name + "' is not a valid bundle: " + problem);
    }

  private:
    void Need(std::size_t n) const {
        if (bytes.size() - pos < n)
            Fail("its table ends early");
    }
    std::uint64_t Get(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes[pos + i]) << (8 * i);
        pos += static_cast<std::size_t>(size);
        return v;
    }

    const std::string& name;
    std::span<const std::byte> bytes;
    std::size_t pos = 0;
};

}  // namespace

std::vector<std::byte> BundleFormat::Encode(std::vector<BundleEntry> entries,
                                            const std::vector<std::span<const std::byte>>& payloads) {
    if (entries.size() != payloads.size())
        throw InvalidOperationError("bundle entries and payloads differ in number");
    Writer table;
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The caller's values are overwritten: payloads of 10 and 5 bytes get offsets 0 and 10.
        // After the loop, offset is the size of the payloads together.
        auto& e = entries[i];
        e.Offset = offset;
        e.Size = payloads[i].size();
        offset += e.Size;
        table.Text(e.Address);
        table.Text(e.Kind);
        table.U64(e.Offset);
        table.U64(e.Size);
        table.U32(static_cast<std::uint32_t>(e.SubAssets.size()));
        for (auto& sub : e.SubAssets) table.Text(sub);
    }
    Writer out;
    out.Bytes.reserve(HeaderSize + table.Bytes.size() + offset);
    for (char c : Magic) out.Bytes.push_back(static_cast<std::byte>(c));
    out.U32(Version);
    out.U32(static_cast<std::uint32_t>(entries.size()));
    out.U32(static_cast<std::uint32_t>(table.Bytes.size()));
    out.Bytes.insert(out.Bytes.end(), table.Bytes.begin(), table.Bytes.end());
    for (auto& p : payloads) out.Bytes.insert(out.Bytes.end(), p.begin(), p.end());
    return out.Bytes;
}

BundleTable BundleFormat::Decode(const std::string& bundleName, std::span<const std::byte> plain) {
    // Serves just to put the bundle name into the message. The size test comes first so that
    // memcmp does not read past a short file.
    Reader header(bundleName, plain);
    if (plain.size() < HeaderSize || std::memcmp(plain.data(), Magic, 4) != 0)
        header.Fail("wrong magic");
    Reader r(bundleName, plain.subspan(4));
    std::uint32_t version = r.U32();
    if (version != Version)
        r.Fail("unsupported version " + std::to_string(version));
    std::uint32_t count = r.U32();
    std::uint32_t tableSize = r.U32();
    if (tableSize > plain.size() - HeaderSize)
        r.Fail("its table is larger than the file");

    BundleTable result;
    result.PayloadStart = HeaderSize + tableSize;
    const std::uint64_t payloadSize = plain.size() - result.PayloadStart;
    // Sees the table alone, so a wrong length inside it ends in a failure instead of reading
    // payload bytes as names.
    Reader t(bundleName, plain.subspan(HeaderSize, tableSize));
    std::unordered_set<std::string> seen;
    // Each entry takes at least 28 table bytes, which bounds a damaged count before reserving.
    if (count > tableSize / 28)
        t.Fail("entry count does not fit its table");
    result.Entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry e;
        e.Address = t.Text();
        e.Kind = t.Text();
        e.Offset = t.U64();
        e.Size = t.U64();
        std::uint32_t subs = t.U32();
        if (subs > tableSize)
            t.Fail("sub-asset count does not fit its table");
        for (std::uint32_t s = 0; s < subs; ++s) e.SubAssets.push_back(t.Text());
        if (e.Address.empty())
            t.Fail("an entry has no address");
        if (!seen.insert(e.Address).second)
            t.Fail("address '" + e.Address + "' appears twice");
        // Offset + Size could wrap around 64 bits, so the size is compared with what is left: of
        // 100 payload bytes, offset 90 leaves at most 10.
        if (e.Offset > payloadSize || e.Size > payloadSize - e.Offset)
            t.Fail("entry '" + e.Address + "' lies outside the file");
        result.Entries.push_back(std::move(e));
    }
    // Bytes left over mean that the count and the table size disagree.
    if (t.Position() != tableSize)
        t.Fail("its table has trailing bytes");
    return result;
}

}  // namespace Engine
