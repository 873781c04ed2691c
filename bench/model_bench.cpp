// Car models: reading one from its file (tangents worked out included), and working out the
// tangents alone, to see what they add to a load.

#include "platform/data/assets.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/model.h"

#include <benchmark/benchmark.h>

namespace kerbside {
namespace {

constexpr const char* carModel = "models/cars/coupe.glb";

void BM_LoadCarModel(benchmark::State& state) {
    logging::setStderr(false);
    Assets assets(Assets::defaultRoot());
    for (auto _ : state) {
        std::string error;
        auto model = Model::load(assets, carModel, error);
        if (!model) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_LoadCarModel)->Unit(benchmark::kMillisecond);

void BM_CarModelTangents(benchmark::State& state) {
    logging::setStderr(false);
    Assets assets(Assets::defaultRoot());
    std::string error;
    auto model = Model::load(assets, carModel, error);
    if (!model) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const auto& mesh : model->meshes) {
            benchmark::DoNotOptimize(mesh->computedTangents());
            vertices += mesh->vertexCount();
        }
    }
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_CarModelTangents)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
