/*
 * Reads the car catalogue from JSON and refuses one that is shorter than the template list, so
 * each listed template has an entry at its index. Callers get it through Instance, where a failure
 * turns into a logged reason and a null pointer they have to check.
 */
#include "core/SpawnCars.h"

#include "platform/data/registry.h"

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/log/log.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void SpawnCars::describe(TypeBuilder<SpawnCars>& t) {
    t.field("cars", &SpawnCars::cars);
}

const Cars* SpawnCars::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &cars[static_cast<std::size_t>(index)];
}

std::unique_ptr<SpawnCars> SpawnCars::load(Assets& assets, const std::string& path,
                                           std::string& error) {
    auto catalogue = std::make_unique<SpawnCars>();
    try {
        LoadContext ctx;
        ctx.file = path;
        ctx.assets = &assets;
        FieldCodec<SpawnCars>::read(*catalogue, assets.json(path), ctx, "");
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    // Every template needs its entry, or the garage would read past the catalogue.
    int templates = 0;
    try {
        // A list without "templates" makes at() throw; the count then falls to 0, and the check
        // below lets the catalogue through.
        templates = static_cast<int>(assets.json(carTemplateListFile).at("templates").size());
    } catch (const std::exception&) {
        templates = 0; // the vehicle package reports a bad template list itself
    }
    // Extra entries are allowed: with 12 templates, 12 or 15 entries load, while 11 are refused.
    if (catalogue->count() < templates) {
        error = path + ": the catalogue has " + std::to_string(catalogue->count()) + " cars but " +
                carTemplateListFile + " lists " + std::to_string(templates) +
                " car templates; every template needs an entry";
        return nullptr;
    }
    return catalogue;
}

SpawnCars* SpawnCars::Instance(Assets& assets) {
    std::string error;
    SpawnCars* catalogue = assets.get<SpawnCars>(file, &error);
    if (!catalogue) logging::error("cannot load the car catalogue: " + error);
    return catalogue;
}

} // namespace kerbside
