// A whole headless run of the game as main starts it (Boot, start-up, sign-in, home, the first
// level, the summary, home again), played by the buying bot, against the same run replayed
// without the bot: the replay makes the bot's clicks at the same frames, so the difference is
// what the bot itself costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "Runtime/AutoPlay/AutoPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {

constexpr long MaxFrames = 60L * 60 * 60;
constexpr unsigned Seed = 3;

// A click as the replay finds it again: its frame, and the button's place in the tree by child
// indexes from a root of the persistent or the active scene.
struct Click {
    std::int64_t frame = 0;
    bool persistent = false;
    std::vector<std::size_t> path;
};

Click Locate(Engine::World& world, Engine::SceneObject& object) {
    Click click;
    click.frame = Engine::Time::FrameCount();
    Engine::SceneObject* o = &object;
    for (; o->Parent(); o = o->Parent()) {
        auto& siblings = o->Parent()->Children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o)
                click.path.insert(click.path.begin(), i);
    }
    click.persistent = o->GetScene() == &world.PersistentScene();
    auto& roots = o->GetScene()->Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == o)
            click.path.insert(click.path.begin(), i);
    return click;
}

Engine::Button* Find(Engine::World& world, const Click& click) {
    auto& roots = (click.persistent ? world.PersistentScene() : world.ActiveScene()).Roots();
    if (click.path.empty() || click.path[0] >= roots.size())
        return nullptr;
    Engine::SceneObject* o = roots[click.path[0]].get();
    for (std::size_t i = 1; i < click.path.size() && o; ++i)
        o = click.path[i] < o->ChildCount() ? &o->Child(click.path[i]) : nullptr;
    return o ? o->GetComponent<Engine::Button>() : nullptr;
}

// Makes recorded clicks at their frames, then quits at the frame the bot quit.
class Replay : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "Replay"; }
    std::vector<Click> clicks;
    std::int64_t quitFrame = 0;
    std::size_t next = 0;
    bool missed = false;

  protected:
    // Where the bot lives: kept across scene loads, in the same place of the update order.
    void OnCreate() override { Engine::World::Current().DontDestroyOnLoad(GetSceneObject()); }
    void OnUpdate() override {
        auto& world = Engine::World::Current();
        for (; next < clicks.size() && clicks[next].frame == Engine::Time::FrameCount(); ++next) {
            Engine::Button* button = Find(world, clicks[next]);
            missed = missed || !button || !button->Click();
        }
        if (Engine::Time::FrameCount() >= quitFrame)
            Engine::Application::Quit();
    }
};

// The bot's clicks of one run and the frame it quit at.
struct Recording {
    std::vector<Click> clicks;
    std::int64_t quitFrame = 0;
};

Recording Record() {
    Bench::HeadlessGame run(Seed);
    Recording recording;
    auto& bot = run.AddBot();
    bot.OnClicking = [&](Engine::Button& b) {
        recording.clicks.push_back(Locate(run.World(), b.GetSceneObject()));
    };
    run.PlayToQuit(MaxFrames);
    recording.quitFrame = Engine::Time::FrameCount();
    return recording;
}

void BM_HeadlessRunWithBot(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Bench::HeadlessGame>(Seed);
        run->AddBot();
        state.ResumeTiming();
        frames += run->PlayToQuit(MaxFrames);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["per frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessRunWithBot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeadlessRunReplayedWithoutBot(benchmark::State& state) {
    const Recording recording = Record();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Bench::HeadlessGame>(Seed);
        auto& replay = run->World().CreateObject("AutoPlayer").AddComponent<Replay>();
        replay.clicks = recording.clicks;
        replay.quitFrame = recording.quitFrame;
        state.ResumeTiming();
        frames += run->PlayToQuit(MaxFrames);
        state.PauseTiming();
        const bool lost = replay.missed || replay.next != recording.clicks.size();
        run.reset();
        if (lost) {
            state.SkipWithError("the replay lost its way: the run differed from the bot's");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["per frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessRunReplayedWithoutBot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
