// One physics step of a race: the circuit with its two computer cars and their drivers (and
// the player's car on the grid), and the same circuit with 100 computer cars spread round it.
// Each iteration is one fixed step: the drivers, the cars' controllers, the Bullet step and
// the checkpoints' ranking.

#include "app/game_components.h"
#include "driving/RaceDriver.h"
#include "platform/data/assets.h"
#include "platform/data/prefab_data.h"
#include "platform/data/registry.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace kerbside {
namespace {

struct RaceBench {
    explicit RaceBench(int computerCars)
        : assets(Assets::defaultRoot()), world(store, registry, assets, platform) {
        logging::setStderr(false);
        registerGameComponents(registry);
        loadSceneList(assets, world.sceneList());
        if (!world.loadSceneNow("Race")) throw std::runtime_error("the Race scene did not load");
        scene = world.scene();
        Object* first = scene->findByPath("AiCars/AiCar01");
        const PrefabData* prefab = assets.get<PrefabData>("prefabs/cars/race/ai_muscle.json");
        if (!first || !prefab) throw std::runtime_error("no computer car to copy");
        const RaceDriver& model = *first->get<RaceDriver>();
        // The extra cars two abreast down the back straight and round the far bend, each
        // driving the same route from where it stands.
        for (int i = 2; i < computerCars; ++i) {
            const int row = (i - 2) / 2;
            const float side = (i % 2 == 0) ? -3.5f : 3.5f;
            glm::vec3 at(-45.0f + side, 0.6f, 80.0f - 8.0f * static_cast<float>(row));
            glm::quat facing = glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0));
            Object& car = scene->instantiate(*prefab, at, facing);
            auto& driver = car.add<RaceDriver>();
            driver.route = model.route;
            driver.closedLoop = true;
            driver.laps = model.laps;
            driver.pace = 0.8f + 0.002f * static_cast<float>(i);
        }
        world.frame(world.time().fixedDeltaTime); // everything started, the player found
        for (int i = 0; i < 60; ++i)
            steps(1); // under way
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            scene->physicsStep(world.time().fixedDeltaTime);
    }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
    Scene* scene = nullptr;
};

void BM_RaceStep(benchmark::State& state) {
    RaceBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.steps(1);
    state.SetLabel(std::to_string(state.range(0)) + " computer cars");
}
BENCHMARK(BM_RaceStep)->Arg(2)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
