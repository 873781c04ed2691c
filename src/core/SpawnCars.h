#pragma once
// The car catalogue: display name, price and unlock flag of every car, in car-index order,
// the same order as the vehicle package's template list. A data asset loaded by the name
// "SpawnCars" (assets/data/SpawnCars.json).

#include "core/Cars.h"

#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Assets;

struct SpawnCars {
    static constexpr const char* assetKind = "car catalogue";
    static constexpr const char* file = "data/SpawnCars.json";

    std::vector<Cars> cars;

    int count() const { return static_cast<int>(cars.size()); }
    // The entry at a car index, or null outside the catalogue.
    const Cars* at(int index) const;

    static void describe(TypeBuilder<SpawnCars>& t);
    // Reads the file; fails (null, `error` naming the file) when it is malformed or has fewer
    // entries than there are car templates.
    static std::unique_ptr<SpawnCars> load(Assets& assets, const std::string& path,
                                           std::string& error);
    // The game's catalogue, loaded once per data folder; null (logged) when it cannot be.
    static SpawnCars* Instance(Assets& assets);
};

} // namespace kerbside
