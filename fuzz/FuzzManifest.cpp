// manifest.json: any text parses or fails with FormatError; what parses writes back to a
// manifest that reads as the same.
#include <cstdlib>

#include "engine/assets/BundleManifest.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Expect([&] {
        auto manifest = Engine::BundleManifest::Parse(Fuzz::Text(data, size));
        auto again = Engine::BundleManifest::Parse(manifest.ToJson());
        if (again.ToJson() != manifest.ToJson())
            std::abort();
    });
    return 0;
}
