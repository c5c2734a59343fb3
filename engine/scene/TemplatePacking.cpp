/*
 * Converts parsed template trees to a compact byte form and back. Pack writes a header and then
 * each root through Writer; Unpack checks the header and rebuilds the nodes through Reader. The
 * two classes mirror each other item by item: the stream has no field names for a node's own
 * members, so a change to one side needs the same change in the other. Reader checks lengths,
 * nesting, text and numbers as it goes and raises FormatError at the first problem, so a caller
 * gets whole trees or an exception.
 */
#include "engine/scene/TemplatePacking.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateNode.h"

namespace Engine {
namespace {

// Layout, little-endian: the magic, a version byte, what it holds, the root count, the roots.
// An object: its name, flags (active, rect), layer (i32), anchorMin, anchorMax, pivot,
// anchoredPosition, sizeDelta, position, rotation, scale (19 f32), its components (type, then
// the fields as one object value) and its children. Counts and lengths are unsigned LEB128.
constexpr unsigned char Magic[] = {0x00, 'T', 'P', 'K'};
// Unpack accepts this number alone, so raising it makes data in an earlier layout fail with a
// clear message.
constexpr std::uint8_t Version = 1;
// Bits of the one flags byte of an object; Reader refuses a byte with any other bit set.
constexpr std::uint8_t ActiveFlag = 1, RectFlag = 2;

// The byte written before each JSON value. The numbers follow from the order, Null 0 to Object 8,
// and are part of the format: inserting or reordering names changes what existing data means.
enum Tag : std::uint8_t { Null, False, True, Signed, Unsigned, Double, String, Array, Object };

using Json = nlohmann::ordered_json;

class Writer {
  public:
    std::vector<std::byte> bytes;

    void Byte(std::uint8_t b) { bytes.push_back(static_cast<std::byte>(b)); }
    // Seven bits per byte, lowest first, with the high bit set while more follow. 300 becomes AC
    // 02: its low seven bits are 2C, plus 80, and the rest is 2.
    void Count(std::uint64_t n) {
        for (; n >= 0x80; n >>= 7) Byte(static_cast<std::uint8_t>(n | 0x80));
        Byte(static_cast<std::uint8_t>(n));
    }
    template <class T>
    void Raw(T value) {
        auto raw = std::bit_cast<std::array<std::byte, sizeof(T)>>(value);
        // The stream is little-endian on every machine, so a big-endian one reverses the bytes.
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(raw.begin(), raw.end());
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    void Text(const std::string& text) {
        // The length is in bytes, not characters, and no terminator is written.
        Count(text.size());
        auto* data = reinterpret_cast<const std::byte*>(text.data());
        bytes.insert(bytes.end(), data, data + text.size());
    }
    void Vec(Vector2 v) {
        Raw(v.x);
        Raw(v.y);
    }
    void Vec(Vector3 v) {
        Raw(v.x);
        Raw(v.y);
        Raw(v.z);
    }

    // Writes a tag and then the content, calling itself for array items and object members.
    // Members go out in the order ordered_json holds them, so that order survives packing.
    void Value(const Json& value) {
        switch (value.type()) {
            case Json::value_t::null: return Byte(Null);
            case Json::value_t::boolean: return Byte(value.get<bool>() ? True : False);
            // With zigzag, 3 is stored as 6 and -3 as 5: the shift doubles the number, and for a
            // negative one n >> 63 is all ones and flips every bit.
            case Json::value_t::number_integer: {
                const auto n = value.get<std::int64_t>();
                Byte(Signed);
                // Zigzag, so small negative numbers stay short.
                return Count((static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
            }
            case Json::value_t::number_unsigned: Byte(Unsigned); return Count(value.get<std::uint64_t>());
            case Json::value_t::number_float: Byte(Double); return Raw(value.get<double>());
            case Json::value_t::string: Byte(String); return Text(value.get_ref<const std::string&>());
            case Json::value_t::array:
                Byte(Array);
                Count(value.size());
                for (auto& item : value) Value(item);
                return;
            case Json::value_t::object:
                Byte(Object);
                Count(value.size());
                for (auto& [key, item] : value.items()) {
                    Text(key);
                    Value(item);
                }
                return;
            // Reached by kinds that have no tag, such as binary values.
            default: throw InvalidOperationError("a template value of this kind cannot be packed");
        }
    }

    // Items follow the order in which Reader::Node takes them. A component's place text is not
    // written, because Reader builds it again from the address it is given.
    void Node(const TemplateNode& node) {
        Text(node.name);
        Byte(static_cast<std::uint8_t>((node.active ? ActiveFlag : 0) | (node.isRect ? RectFlag : 0)));
        Raw(static_cast<std::int32_t>(node.layer));
        for (Vector2 v : {node.anchorMin, node.anchorMax, node.pivot, node.anchoredPosition, node.sizeDelta})
            Vec(v);
        for (Vector3 v : {node.position, node.rotation, node.scale}) Vec(v);
        Count(node.components.size());
        for (auto& component : node.components) {
            Text(component.type);
            Value(component.fields);
        }
        Count(node.children.size());
        for (auto& child : node.children) Node(*child);
    }
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), as the JSON
// reader requires of every string.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: 110 means two bytes, 1110 three,
        // 11110 four. A continuation byte in first place gives 0 and is refused.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // Keeps the payload bits of the first byte: the mask is 1F for two bytes, 0F for three and
        // 07 for four. For C3 A9 this gives 3, and the loop makes (3 << 6) | 29 hex, which is E9.
        std::uint32_t code = length == 1 ? c : c & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. C0 80 decodes to 0, below
        // the 80 hex required of two bytes, so it is refused.
        constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Moves through the bytes with one position, which only Take advances. It refers to the caller's
// address and bytes without copying them, so both must outlive it.
class Reader {
  public:
    Reader(const std::string& address, std::span<const std::byte> bytes) : address(address), bytes(bytes) {}

    // For bytes that break the format; names the offset where the last Take began.
    [[noreturn]] void Damaged(const std::string& message) const {
        throw FormatError(address + ": damaged packed template at byte " + std::to_string(mark) + ": " + message);
    }
    // For content that can be read but is not acceptable; names the object instead of a byte
    // offset.
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
        throw FormatError(address + ": " + where + ": " + message);
    }

    bool AtEnd() const { return at == bytes.size(); }
    std::span<const std::byte> Take(std::size_t n) {
        mark = at;
        // Compares with what is left instead of adding n to the position, which could overflow for
        // a huge n. The position never passes the end, so the subtraction cannot wrap.
        if (n > bytes.size() - at)
            Damaged("cut short");
        auto taken = bytes.subspan(at, n);
        at += n;
        return taken;
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint64_t Number() {
        std::uint64_t n = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t b = Byte();
            // The tenth byte has room for one bit of the 64, so only 0 or 1 fits. This also ends
            // the loop, since a byte with its continuation bit set is greater than 1.
            if (shift == 63 && b > 1)
                Damaged("a number too large");
            // Undoes Writer::Count: AC 02 gives 2C hex, then adds 2 << 7, which is 44 + 256 = 300.
            n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return n;
        }
    }
    // Every counted item takes at least one byte, so a count larger than what is left is damage
    // (and no damaged count reserves memory it will never fill).
    std::size_t Count() {
        const std::uint64_t n = Number();
        if (n > bytes.size() - at)
            Damaged("a count of " + std::to_string(n) + " with " + std::to_string(bytes.size() - at) +
                    " bytes left");
        return static_cast<std::size_t>(n);
    }
    template <class T>
    T Raw() {
        std::array<std::byte, sizeof(T)> raw;
        // Copied byte by byte because a value in the stream need not be aligned for its type.
        std::memcpy(raw.data(), Take(sizeof(T)).data(), sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(raw.begin(), raw.end());
        return std::bit_cast<T>(raw);
    }
    std::string Text() {
        const std::size_t n = Count();
        auto taken = Take(n);
        std::string text(reinterpret_cast<const char*>(taken.data()), n);
        // Checked here because this text ends up in names, keys and JSON strings, as if it had
        // come from the JSON reader.
        if (!IsUtf8(text))
            Damaged("text that is not UTF-8");
        return text;
    }
    float Float(const std::string& where, const char* member) {
        const auto value = Raw<float>();
        // JSON cannot write NaN or infinity, so the packed form does not accept them either.
        if (!std::isfinite(value))
            Fail(where, std::string("field '") + member + "' must be numbers a float can hold");
        return value;
    }
    Vector2 Vec2(const std::string& where, const char* member) {
        const float x = Float(where, member);
        return {x, Float(where, member)};
    }
    Vector3 Vec3(const std::string& where, const char* member) {
        const float x = Float(where, member), y = Float(where, member);
        return {x, y, Float(where, member)};
    }

    // `room` is how many more arrays and objects may open inside this value.
    Json Value(std::size_t room) { return Value(room, Byte()); }
    // For a caller that has already read the tag, as Node does for a component's fields.
    Json Value(std::size_t room, std::uint8_t tag) {
        switch (tag) {
            case Null: return nullptr;
            case False: return false;
            case True: return true;
            case Signed: {
                const std::uint64_t zigzag = Number();
                // Undoes the zigzag: 5 gives 2 from the shift and all ones from its low bit, and 2
                // with every bit flipped is -3.
                return static_cast<std::int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
            }
            case Unsigned: return Number();
            case Double: {
                const auto value = Raw<double>();
                if (!std::isfinite(value))
                    Damaged("a number that is not finite");
                return value;
            }
            case String: return Text();
            case Array:
            case Object: {
                // Each array or object passes one less to its contents, so damaged data cannot
                // drive the recursion without limit. An empty one needs room too.
                if (room == 0)
                    Damaged("values nested deeper than " + std::to_string(ObjectTemplate::MaxNesting) +
                            " levels");
                const std::size_t n = Count();
                if (tag == Array) {
                    Json array = Json::array();
                    auto& items = array.get_ref<Json::array_t&>();
                    items.reserve(n);
                    for (std::size_t i = 0; i < n; ++i) items.push_back(Value(room - 1));
                    return array;
                }
                Json object = Json::object();
                auto& members = object.get_ref<Json::object_t&>();
                members.reserve(n);
                for (std::size_t i = 0; i < n; ++i) {
                    // The key is read in its own statement, before the value that follows it in
                    // the stream; as two call arguments the reads would have no fixed order.
                    std::string key = Text();
                    if (!members.emplace(std::move(key), Value(room - 1)).second)
                        Damaged("an object with a key twice");
                }
                return object;
            }
            default: Damaged("an unknown value tag " + std::to_string(tag));
        }
    }

    // Reads one object and, through recursion, its subtree. A root has an empty parentPath and
    // depth 1; the path serves messages and component places only.
    std::unique_ptr<TemplateNode> Node(const std::string& parentPath, std::size_t depth) {
        // Checked before anything is read, so the recursion ends at the limit whatever the data
        // says.
        if (depth > ObjectTemplate::MaxDepth)
            Damaged("objects nest deeper than " + std::to_string(ObjectTemplate::MaxDepth) + " levels");
        auto node = std::make_unique<TemplateNode>();
        node->name = Text();
        const std::string where = parentPath.empty() ? node->name : parentPath + "/" + node->name;
        const std::uint8_t flags = Byte();
        if (flags & ~(ActiveFlag | RectFlag))
            Damaged("unknown object flags");
        node->active = flags & ActiveFlag;
        node->isRect = flags & RectFlag;
        node->layer = Raw<std::int32_t>();
        node->anchorMin = Vec2(where, "anchorMin");
        node->anchorMax = Vec2(where, "anchorMax");
        node->pivot = Vec2(where, "pivot");
        node->anchoredPosition = Vec2(where, "anchoredPosition");
        node->sizeDelta = Vec2(where, "sizeDelta");
        node->position = Vec3(where, "position");
        node->rotation = Vec3(where, "rotation");
        node->scale = Vec3(where, "scale");
        const std::size_t components = Count();
        node->components.reserve(components);
        for (std::size_t i = 0; i < components; ++i) {
            std::string type = Text();
            // Component types must be registered before a template is unpacked, or it is refused
            // here.
            if (!ComponentRegistry::IsRegistered(type))
                Fail(where, "unknown component type '" + type + "'");
            if (Byte() != Object)
                Damaged("a component's fields that are not an object");
            // The JSON form's budget: there each object level takes two levels of nesting.
            Json fields = Value(ObjectTemplate::MaxNesting - 2 * depth, Object);
            // Built before the next line moves type away.
            std::string place = address + ": " + where + " (" + type + ")";
            node->components.push_back({std::move(type), std::move(fields), std::move(place)});
        }
        const std::size_t children = Count();
        node->children.reserve(children);
        // Children get this object's path and one more level of depth, so messages name the whole
        // way down, such as "Menu/Panel/Title".
        for (std::size_t i = 0; i < children; ++i) node->children.push_back(Node(where, depth + 1));
        return node;
    }

  private:
    const std::string& address;
    std::span<const std::byte> bytes;
    std::size_t at = 0;
    std::size_t mark = 0;  // where the last item read began, for messages
};

}  // namespace

// Looks at the first byte only, as JSON text cannot begin with a zero byte. It tells the two forms
// apart; Unpack does the full check of the magic. Empty input is not packed.
bool TemplatePacking::IsPacked(std::span<const std::byte> bytes) {
    return !bytes.empty() && bytes[0] == std::byte{0};
}

std::vector<std::byte> TemplatePacking::Pack(What what, std::span<const std::unique_ptr<TemplateNode>> roots) {
    Writer out;
    for (unsigned char c : Magic) out.Byte(c);
    out.Byte(Version);
    // Records whether this is a template or a scene, so that Unpack can refuse the wrong kind.
    out.Byte(static_cast<std::uint8_t>(what));
    out.Count(roots.size());
    for (auto& root : roots) out.Node(*root);
    // The vector is a member of out, so without std::move it would be copied.
    return std::move(out.bytes);
}

std::vector<std::unique_ptr<TemplateNode>> TemplatePacking::Unpack(const std::string& address, What what,
                                                                   std::span<const std::byte> bytes) {
    Reader in(address, bytes);
    // Input shorter than the magic already fails in Take, so the comparison has all its bytes.
    auto magic = in.Take(sizeof Magic);
    if (std::memcmp(magic.data(), Magic, sizeof Magic) != 0)
        in.Damaged("not a packed template");
    // Checked before the rest is read, since the layout of what follows depends on it.
    if (const std::uint8_t version = in.Byte(); version != Version)
        in.Damaged("version " + std::to_string(version) + ", this game reads version " +
                   std::to_string(Version));
    if (in.Byte() != static_cast<std::uint8_t>(what))
        in.Damaged(what == What::Scene ? "a template where a scene belongs" : "a scene where a template belongs");
    const std::size_t count = in.Count();
    // A template has exactly one root, while a scene may have any number, including none.
    if (what == What::Template && count != 1)
        in.Damaged("a template with " + std::to_string(count) + " roots");
    std::vector<std::unique_ptr<TemplateNode>> roots;
    for (std::size_t i = 0; i < count; ++i) roots.push_back(in.Node("", 1));
    // Leftover bytes mean that the counts and the content disagree, so the whole input is refused.
    if (!in.AtEnd())
        in.Damaged("bytes after its end");
    return roots;
}

}  // namespace Engine
