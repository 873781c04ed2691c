// Whole scenes headless: loading the garage with every car created, and one frame of game
// logic in each driving scene.

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <benchmark/benchmark.h>

namespace kerbside {
namespace {

struct Game {
    Game() : assets(Assets::defaultRoot()), world(store, registry, assets, platform) {
        logging::setStderr(false);
        registerGameComponents(registry);
        loadSceneList(assets, world.sceneList());
        // A returning player: no first-start panel holding the time scale at 0.
        store.setInt("Startgame", 1);
        store.setInt("npa", 1);
    }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
};

void BM_LoadGarage(benchmark::State& state) {
    Game g;
    g.world.loadSceneNow("MainMenu"); // warm the asset caches, as a second visit would
    for (auto _ : state) {
        if (!g.world.loadSceneNow("MainMenu")) state.SkipWithError("MainMenu did not load");
    }
}
BENCHMARK(BM_LoadGarage)->Unit(benchmark::kMillisecond);

void BM_LoadGarageCold(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        if (!g.world.loadSceneNow("MainMenu")) state.SkipWithError("MainMenu did not load");
    }
}
BENCHMARK(BM_LoadGarageCold)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state, const char* scene, int ispark) {
    Game g;
    g.store.setInt("ispark", ispark);
    if (!g.world.loadSceneNow(scene)) {
        state.SkipWithError("scene did not load");
        return;
    }
    g.world.frame(1.0f / 60);
    for (auto _ : state)
        g.world.frame(1.0f / 60);
}
BENCHMARK_CAPTURE(BM_SceneFrame, garage, "MainMenu", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, open_world, "OpenWorldMap", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, parking_level, "OpenWorldMap", 0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
