// The labels' cost: every frame each label asks the language for its text. Measured per
// label over a scene of labels, in Turkish (one comparison and one table lookup) and in
// English (one comparison), and the garage's own frame in Turkish.

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "settings/GameLanguage.h"
#include "settings/Say.h"

#include <benchmark/benchmark.h>

namespace kerbside {
namespace {

struct Game {
    explicit Game(const char* language)
        : assets(Assets::defaultRoot()), world(store, registry, assets, platform) {
        logging::setStderr(false);
        registerGameComponents(registry);
        loadSceneList(assets, world.sceneList());
        store.setString("GameLanguage", language);
        store.setInt("Startgame", 1);
        store.setInt("npa", 1);
    }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
};

// `state.range(0)` labels with texts of the table's, and one language component.
void BM_LabelsFrame(benchmark::State& state, const char* language) {
    Game g(language);
    static const char* texts[] = {"SETTINGS", "FRONT  OFFSET", "GAME LEVEL SELECTION", "BUY",
                                  "Sorry, you don't have enough money to buy it. You can earn "
                                  "money by visiting the store."};
    Scene& s = g.world.adoptScene(std::make_unique<Scene>(g.world, "Labels", -1));
    s.createObject("Language").add<GameLanguage>();
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = s.createObject("Label");
        o.add<Text>();
        o.add<Say>().defaultText = texts[i % 5];
    }
    g.world.frame(1.0f / 60);
    for (auto _ : state)
        g.world.frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_LabelsFrame, turkish, "turkish")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_LabelsFrame, english, "english")->Arg(100)->Arg(1000);

void BM_GarageFrame(benchmark::State& state, const char* language) {
    Game g(language);
    if (!g.world.loadSceneNow("MainMenu")) {
        state.SkipWithError("MainMenu did not load");
        return;
    }
    g.world.frame(1.0f / 60);
    for (auto _ : state)
        g.world.frame(1.0f / 60);
}
BENCHMARK_CAPTURE(BM_GarageFrame, turkish, "turkish")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GarageFrame, english, "english")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
