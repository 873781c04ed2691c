#pragma once
// Creates the player's selected car in a driving scene: the template at the stored car
// index, with all three switches on, registered as the active player vehicle.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class Component;
class Object;

inline constexpr const char* garageScene = "MainMenu";

// The stored "SelectedPlayerCarIndex" (default 0).
int storedCarIndex(const Component& spawner);

// Creates car `index` at a world pose. An index outside the template list creates car 0
// instead, with a log line, so a stale or damaged save still gets the player a car.
// Returns null (logged) when no car could be made at all; when the car's template or model
// would not build, the notice says so and the garage scene is loaded.
Object* spawnPlayerCar(const Component& spawner, int index, glm::vec3 position, glm::quat rotation);

} // namespace kerbside
