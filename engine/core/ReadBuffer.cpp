/*
 * Owns one block taken either from mmap or from the heap, with a flag remembering which, so that
 * Release gives it back the same way. A move hands the block over and leaves the source with null
 * data, which Release ignores.
 */
#include "engine/core/ReadBuffer.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace Engine {
namespace {

// Below this the heap's pages are mostly made already.
constexpr std::size_t MappedFrom = 256 * 1024;

}  // namespace

ReadBuffer::ReadBuffer(std::size_t size) : size(size) {
#ifdef MAP_POPULATE
    if (size >= MappedFrom) {
        void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (pages != MAP_FAILED) {
            data = static_cast<std::byte*>(pages);
            mapped = true;
            return;
        }
    }
#endif
    // Also reached when mapping fails. The bytes start indeterminate, so they must be written
    // before they are read.
    data = new std::byte[size];
}

ReadBuffer::~ReadBuffer() {
    Release();
}

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)), mapped(other.mapped) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
    if (this != &other) {
        // Must come before the fields are overwritten: unmapping needs the old size and flag.
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        mapped = other.mapped;
    }
    return *this;
}

void ReadBuffer::Release() {
    if (!data)
        return;
    if (mapped)
        ::munmap(data, size);
    else
        delete[] data;
    data = nullptr;
}

}  // namespace Engine
