#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// A read-only stream the asset system reads a bundle file through. The decryption hook opens
// it and hands it over; the asset system owns it from then on.
class ManagedStream {
  public:
    virtual ~ManagedStream() = default;
    // Reads up to count bytes into buffer[offset, offset + count) and returns how many arrived;
    // 0 at the end. Bytes of the buffer past those delivered are left as they were.
    virtual int Read(std::span<std::byte> buffer, int offset, int count) = 0;
    virtual std::int64_t Length() const = 0;
};

}  // namespace Engine
