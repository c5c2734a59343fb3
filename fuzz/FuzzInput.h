#pragma once
// What every fuzz target shares: the input as text or bytes, and the one rule of the targets:
// bad input may fail only with one of the engine's errors (FormatError and its siblings), which
// is how the game reports it. Anything else escapes and ends the run as a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::byte> Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}

// Runs work; the engine's errors are the expected answer to bad input.
template <class Work>
void Expect(Work&& work) {
    try {
        work();
    } catch (const Engine::FormatError&) {
    } catch (const Engine::KeyNotFoundError&) {
    } catch (const Engine::InvalidOperationError&) {
    } catch (const Engine::NullReferenceError&) {
    }
}

// Error logs of refused input would flood the output.
inline void Quiet() {
    static const bool quiet = (Engine::Debug::SetEcho(false), true);
    (void)quiet;
}

}  // namespace Fuzz
