// The cost of posing the models: a frame of the two largest rigs of the shipped content playing
// their clips, against the same rigs with their animators alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

std::shared_ptr<Engine::ObjectTemplate> Model(const std::string& key) {
    std::ifstream in(BENCH_SOURCE_DIR "/content/templates/models/" + key + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return Engine::ObjectTemplate::ParseText(key, text.str());
}

void Frames(benchmark::State& state, bool clips) {
    Engine::Debug::SetEcho(false);
    Engine::Time::Reset();
    Engine::World world;
    auto& field = world.CreateObject("Field");
    for (const char* key : {"Unit016", "Unit014"}) {
        Engine::SceneObject& model = Model(key)->Instantiate(&field);
        Engine::SceneObject& root = *model.Find("UnitRoot");
        root.GetComponent<Engine::Animator>()->Play("1_Run");
        if (!clips)
            root.GetComponent<Engine::ClipPlayer>()->SetEnabled(false);
    }
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
}

void BM_TwoModelsRunning(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_TwoModelsRunning);

void BM_TwoModelsWithoutClips(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_TwoModelsWithoutClips);

}  // namespace
