// A bundle's plain bytes: read through the stream loader in 1024-byte pieces (its checksum
// made to match, so the format check is reached), then every entry loaded by its kind as the
// game would.
#include <algorithm>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/Checksum.h"
#include "fuzz/FuzzInput.h"

namespace {

class MemoryStream : public Engine::ManagedStream {
  public:
    explicit MemoryStream(std::span<const std::byte> bytes) : bytes(bytes) {}
    int Read(std::span<std::byte> buffer, int offset, int count) override {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size() - pos);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer.begin() + offset);
        pos += n;
        return static_cast<int>(n);
    }
    std::int64_t Length() const override { return static_cast<std::int64_t>(bytes.size()); }

  private:
    std::span<const std::byte> bytes;
    std::size_t pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const auto bytes = Fuzz::Bytes(data, size);
    Fuzz::Expect([&] {
        MemoryStream stream(bytes);
        auto bundle =
            Engine::AssetBundle::LoadFromStream(stream, "fuzz", Engine::Checksum::Crc32(bytes), 1024);
        for (auto& entry : bundle->Entries()) {
            auto payload = bundle->EntryBytes(entry);
            if (Engine::AssetKindRegistry::IsRegistered(entry.Kind))
                Fuzz::Expect([&] { Engine::AssetKindRegistry::Create(entry.Kind, entry.Address, payload); });
        }
    });
    return 0;
}
