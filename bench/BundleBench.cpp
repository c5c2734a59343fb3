// Reading a bundle through the game's unscrambling stream against a plain buffered file stream,
// loading every data asset from packed bundles against reading the content files directly, and
// the start-up check of every shipped bundle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/InitLogic/InitNode/InitializePackageNode.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Checksum.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Debug.h"

namespace fs = std::filesystem;
using Decryption = Runtime::InitLogic::InitNode::InitializePackageNode::FileStreamDecryption;

namespace {

constexpr std::size_t PieceSize = 1024;
constexpr int DataKinds = 7;
constexpr int RecordsPerKind = 20;

// The process id in the name keeps two runs at the same time from sharing, or deleting, each
// other's fixture.
fs::path BenchDir() {
    static fs::path dir = fs::temp_directory_path() / ("bundle-bench-" + std::to_string(::getpid()));
    return dir;
}

// Removes the fixture when the benchmarks end.
struct Cleanup {
    Cleanup() { BenchDir(); }  // constructed first, so the path outlives this
    ~Cleanup() {
        // The error_code overload reports failure instead of throwing, which matters in a
        // destructor that runs at exit. A directory that was never created is not an error.
        std::error_code ec;
        fs::remove_all(BenchDir(), ec);
    }
} cleanup;

// A 4 MiB bundle-sized file, scrambled as the packer stores it.
const fs::path& StreamFile() {
    // The lambda runs on the first call only, so the benchmarks that read this file share one copy
    // and later calls just return the path.
    static fs::path file = [] {
        fs::create_directories(BenchDir());
        std::vector<std::byte> bytes(4u << 20);
        std::uint32_t seed = 1;
        // A fixed seed gives the same bytes on each run. The top byte of the 32-bit state is taken
        // because the low bits of such a generator repeat quickly; the first state is 1015568748,
        // which gives byte 60. Overflow simply wraps, as the type is unsigned.
        for (auto& b : bytes) b = static_cast<std::byte>((seed = seed * 1664525u + 1013904223u) >> 24);
        // Uses the key that BundleStream itself declares, so the reader and the fixture cannot
        // drift apart.
        Engine::BundleCipher::Apply(bytes, Decryption::BundleStream::Key);
        auto path = BenchDir() / "stream.bundle";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone opens the file or asks for its size.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }();
    return file;
}

void BundleStreamReads(benchmark::State& state) {
    // Fetched before the loop, so creating the file is not timed.
    const auto& file = StreamFile();
    std::vector<std::byte> piece(PieceSize);
    for (auto _ : state) {
        // A new stream for each iteration starts again at the beginning of the file; opening it is
        // therefore part of the measured time.
        Decryption::BundleStream stream(file);
        std::size_t total = 0;
        // A result of zero or less ends the pass. Each read overwrites the same piece, so memory
        // use stays at one piece whatever the file size.
        for (int n; (n = stream.Read(piece, 0, static_cast<int>(PieceSize))) > 0;)
            total += static_cast<std::size_t>(n);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(piece.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BundleStreamReads);

// The baseline: the same file, the same 64 KiB block and 1024-byte reads, nothing unscrambled.
void PlainBufferedReads(benchmark::State& state) {
    const auto& file = StreamFile();
    std::vector<char> piece(PieceSize);
    // Declared outside the loop because the C stream uses this memory until fclose, and so that
    // allocating it is not timed.
    std::vector<char> block(Decryption::BundleStream::BlockSize);
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        // Must come after fopen and before the first read, or the buffer may not be taken. Its
        // size comes from BundleStream, which keeps the two benchmarks comparable if that size
        // changes.
        std::setvbuf(f, block.data(), _IOFBF, block.size());
        std::size_t total = 0;
        // The 4 MiB file divides evenly into 1024-byte pieces: 4096 full reads, then one that
        // returns 0 and ends the loop.
        for (std::size_t n; (n = std::fread(piece.data(), 1, PieceSize, f)) > 0;) total += n;
        std::fclose(f);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(piece.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(PlainBufferedReads);

// Seven data kinds of twenty records each, about as large as the game's own data (~100 KB).
const fs::path& DataContent() {
    // Built once and shared by both load benchmarks, since registering the kinds and writing 140
    // files belongs to set-up.
    static fs::path content = [] {
        auto root = BenchDir() / "content";
        for (int k = 0; k < DataKinds; ++k) {
            std::string kind = "BenchKind" + std::to_string(k);
            // The loader captures kind by value because it is called long after this loop's string
            // is gone. It parses exactly the given span, which need not end in a null character.
            Engine::AssetKindRegistry::Register(
                kind, [kind](const std::string& address, std::span<const std::byte> bytes) {
                    auto text = reinterpret_cast<const char*>(bytes.data());
                    return std::make_shared<Engine::DataAsset<nlohmann::json>>(
                        address, kind, nlohmann::json::parse(text, text + bytes.size()));
                });
            fs::create_directories(root / "data" / kind);
            for (int r = 1; r <= RecordsPerKind; ++r) {
                nlohmann::ordered_json record;
                record["id"] = r;
                record["name"] = "记录" + std::to_string(r);
                record["info"] = "森林里最常见的软泥怪,行动缓慢";
                for (int p = 1; p <= 5; ++p)
                    record["propertyConfigs"].push_back(
                        {{"propertyEnum", p},
                         {"value", 10 * p + r},
                         {"config", {{"initLayer", 1}, {"upgradeValue", p}}}});
                // Names combine kind and record, from K0R1 to K6R20, so no two files share one.
                // Record numbers start at 1, which the load loop relies on when it asks for R1 of
                // each kind.
                std::ofstream(root / "data" / kind /
                              ("K" + std::to_string(k) + "R" + std::to_string(r) + ".json"))
                    << record.dump(2);
            }
        }
        // Packs the very tree that is returned, so loading from bundles and loading from plain
        // files handle the same records.
        Engine::BundleBuilder::Build(Engine::ContentCatalog::Scan(root), BenchDir() / "bundles", BUNDLE_KEY);
        return root;
    }();
    return content;
}

// Times the full cycle of tearing down, initializing and loading, with only the source of the data
// differing between the modes: the content directory for EditorSimulate, the packed bundles with
// decryption otherwise.
void LoadEveryDataAsset(benchmark::State& state, Engine::PlayMode mode) {
    const auto& content = DataContent();
    Engine::Debug::SetEcho(false);
    std::size_t loaded = 0;
    for (auto _ : state) {
        // Drops the package of the previous iteration, so that each pass loads from the start
        // instead of finding assets already in memory.
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        std::shared_ptr<Engine::InitializationOperation> init;
        if (mode == Engine::PlayMode::EditorSimulate)
            init = package->InitializeAsync(Engine::EditorSimulateModeParameters{content});
        else
            init = package->InitializeAsync(
                Engine::OfflinePlayModeParameters{BenchDir() / "bundles", std::make_shared<Decryption>()});
        // No world is stepping frames here, so the operation is driven to its end in place.
        init->WaitForCompletion();
        if (!init->Succeeded())
            state.SkipWithError(init->Error().c_str());
        loaded = 0;
        // One address per kind is enough, because the call returns a whole group of assets, whose
        // size is added up.
        for (int k = 0; k < DataKinds; ++k)
            loaded += package->LoadAllAssetsSync("K" + std::to_string(k) + "R1").size();
        benchmark::DoNotOptimize(loaded);
    }
    Engine::AssetSystem::Destroy();
    // The count of the last iteration, not a sum over all of them, because loaded is set back to
    // zero in each pass.
    state.counters["assets"] = static_cast<double>(loaded);
}
// The checksum every bundle is checked with at start-up, over 4 MiB.
void BundleChecksum(benchmark::State& state) {
    std::vector<std::byte> bytes(4u << 20);
    // The product alone would repeat every 256 bytes; adding i >> 9 shifts the pattern by one
    // every 512 bytes. Byte 0 is 0, for example, and byte 512 is 1.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>(i * 131 + (i >> 9));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Checksum::Crc32(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BundleChecksum)->Unit(benchmark::kMicrosecond);

// The last argument is passed on as the mode, and the middle one becomes the suffix of the
// benchmark's name.
BENCHMARK_CAPTURE(LoadEveryDataAsset, FromBundles, Engine::PlayMode::Offline);
BENCHMARK_CAPTURE(LoadEveryDataAsset, FromPlainFiles, Engine::PlayMode::EditorSimulate);

// Start-up in offline play over the bundles the game ships: the manifest, then every bundle read
// once, unscrambled, checksummed and its table decoded. Reading the manifest alone is the cost
// start-up had before every bundle was checked.
void InitializeShippedPackage(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    const fs::path bundles = fs::path(BENCH_BINARY_DIR) / "bundles";
    std::int64_t bytes = 0;
    // Sums the sizes on disk before timing starts. The extension test leaves out manifest.json, so
    // the reported throughput counts bundle bytes only.
    for (auto& entry : fs::directory_iterator(bundles))
        if (entry.path().extension() == ".bundle")
            bytes += static_cast<std::int64_t>(entry.file_size());
    for (auto _ : state) {
        // Without this the second iteration would meet the package that the first one created.
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        auto init = package->InitializeAsync(
            Engine::OfflinePlayModeParameters{bundles, std::make_shared<Decryption>()});
        init->WaitForCompletion();
        if (!init->Succeeded())
            state.SkipWithError(init->Error().c_str());
    }
    Engine::AssetSystem::Destroy();
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(InitializeShippedPackage);

// The file is opened and parsed anew in each iteration, and the result is handed to DoNotOptimize
// so that the work is not discarded.
void ReadShippedManifest(benchmark::State& state) {
    const fs::path manifest = fs::path(BENCH_BINARY_DIR) / "bundles" / "manifest.json";
    for (auto _ : state) benchmark::DoNotOptimize(Engine::BundleManifest::Load(manifest));
}
BENCHMARK(ReadShippedManifest);

}  // namespace
