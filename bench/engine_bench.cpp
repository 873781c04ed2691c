// The frame loop's own cost: idle components, busy components, waiting sequences.

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <benchmark/benchmark.h>

namespace kerbside {
namespace {

// Overrides nothing, so its frame cost is what the engine spends on a component that has no work
// to do.
class Idle : public Component {};

class Busy : public Component {
public:
    void onFrame() override { ++ticks; }
    int ticks = 0;
};

// The wait is far longer than the frames of a run add up to, so a started sequence stays suspended
// and only the cost of checking it is measured.
class Sleeper : public Component {
public:
    Sequence sleep() { co_await wait(1.0e9); }
};

struct Bench {
    // World is built from the other four members, so it has to stay declared after them: members
    // are constructed in declaration order and destroyed in reverse.
    Bench() : assets(Assets::defaultRoot()), world(store, registry, assets, platform) {
        logging::setStderr(false);
        registerGameComponents(registry);
    }
    Scene& scene() { return world.adoptScene(std::make_unique<Scene>(world, "Bench", -1)); }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Bench b;
    Scene& s = b.scene();
    for (int i = 0; i < state.range(0); ++i)
        s.createObject("o").add<Idle>();
    // One frame outside the timing, so that first-frame work on the new components is not counted.
    b.world.frame(1.0f / 60);
    for (auto _ : state)
        b.world.frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000);

void BM_FrameWithBusyComponents(benchmark::State& state) {
    Bench b;
    Scene& s = b.scene();
    for (int i = 0; i < state.range(0); ++i)
        s.createObject("o").add<Busy>();
    b.world.frame(1.0f / 60);
    for (auto _ : state)
        b.world.frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithBusyComponents)->Arg(1000);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    Bench b;
    Scene& s = b.scene();
    auto& c = s.createObject("o").add<Sleeper>();
    // Every sequence runs on the same component, so the argument scales the number of waits and
    // not the number of objects.
    for (int i = 0; i < state.range(0); ++i)
        c.startSequence(c.sleep());
    for (auto _ : state)
        b.world.frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
