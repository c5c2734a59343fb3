#pragma once
// Memory that is about to be read into whole (a bundle file): never zeroed by us, and from a size
// on mapped with all its pages made in one call, where faulting them in one by one as the read
// touches them was most of a headless start's system time.
#include <cstddef>

namespace Engine {

class ReadBuffer {
  public:
    explicit ReadBuffer(std::size_t size);
    ~ReadBuffer();
    ReadBuffer(ReadBuffer&& other) noexcept;
    ReadBuffer& operator=(ReadBuffer&& other) noexcept;
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    std::byte* Data() const { return data; }
    std::size_t Size() const { return size; }

  private:
    void Release();

    std::byte* data = nullptr;
    std::size_t size = 0;
    bool mapped = false;
};

}  // namespace Engine
