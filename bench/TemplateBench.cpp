// Reading the shipped model templates, which start-up's content check loads every one of: from
// their JSON (the editor's and old bundles' form) against the packed form the packer writes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/ObjectTemplate.h"

namespace {

struct Model {
    std::string address, json;
    std::vector<std::byte> packed;
};

// The list is built on the first call and then kept, so both benchmarks work from the same text
// and packed bytes, and later passes never go back to the disk.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = [] {
        std::vector<Model> read;
        for (auto& file : std::filesystem::directory_iterator(BENCH_SOURCE_DIR "/content/templates/models")) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string address = file.path().stem().string();
            // The packed bytes are made from the parsed JSON itself, so the two benchmarks load
            // the same templates and differ only in the form they read.
            read.push_back({address, text.str(), Engine::ObjectTemplate::ParseText(address, text.str())->Packed()});
        }
        return read;
    }();
    return models;
}

void BM_ModelTemplatesFromJson(benchmark::State& state) {
    // One iteration parses the whole set, so the reported time is for all the models together and
    // not for one.
    for (auto _ : state)
        for (auto& model : Models()) benchmark::DoNotOptimize(Engine::ObjectTemplate::ParseText(model.address, model.json));
    state.counters["models"] = static_cast<double>(Models().size());
}
BENCHMARK(BM_ModelTemplatesFromJson)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ModelTemplatesPacked(benchmark::State& state) {
    for (auto _ : state)
        for (auto& model : Models())
            benchmark::DoNotOptimize(Engine::ObjectTemplate::Parse(model.address, model.packed));
    // A plain count and not a rate: dividing the reported time by it gives the mean cost of one
    // template.
    state.counters["models"] = static_cast<double>(Models().size());
}
BENCHMARK(BM_ModelTemplatesPacked)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
