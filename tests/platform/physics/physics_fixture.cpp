/*
 * Builds the test car by instantiating a prefab whose JSON is parsed on the first call and then
 * kept in a static for later calls.
 */
#include "platform/physics/physics_fixture.h"
#include "platform/data/prefab_data.h"

#include "platform/data/assets.h"

#include <fstream>

namespace kerbside::test {

Object& spawnTestCar(Scene& scene, glm::vec3 at, glm::quat rotation) {
    static const PrefabData prefab = [] {
        PrefabData p;
        p.file = "test_car.json";
        std::ifstream in(std::string(KERBSIDE_TEST_DIR) + "/data/test_car.json");
        p.root = nlohmann::json::parse(in);
        return p;
    }();
    return scene.instantiate(prefab, at, rotation);
}

} // namespace kerbside::test
