/*
 * Supplies the steps checkpoints share: finding the player's car, measuring the three cars'
 * distances, wording the standings and handing over to the next checkpoint. The functions keep no
 * state; the caller owns the `warned` flag and passes it back each time.
 */
#include "driving/race_standings.h"

#include "driving/level_common.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle_package.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kerbside {

Object* activePlayerCar(const Component& owner) {
    auto* package = owner.scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    return car ? &car->object() : nullptr;
}

std::optional<std::array<float, 3>> raceDistances(const Component& owner, const Object* player,
                                                  const Object* ai1, const Object* ai2,
                                                  bool& warned) {
    // Fixed order of player, first and second computer car; the names below and the returned
    // distances use the same index.
    const Object* cars[3] = {player, ai1, ai2};
    static const char* names[3] = {"the player's car", "the first computer car",
                                   "the second computer car"};
    std::array<float, 3> out{};
    const glm::vec3 at = owner.object().transform().position();
    auto refuse = [&](const std::string& why) {
        // Logs on the first refusal of a streak only, while the empty result is returned every
        // time.
        if (!warned)
            logging::warning(owner.object().path() + " (" + owner.typeName() + "): " + why +
                             "; no standings");
        warned = true;
        return std::nullopt;
    };
    for (int i = 0; i < 3; ++i) {
        if (!cars[i] || cars[i]->destroyed()) return refuse(std::string(names[i]) + " is missing");
        out[i] = glm::distance(at, cars[i]->transform().position());
        if (!std::isfinite(out[i]))
            return refuse(std::string(names[i]) + " is at no finite distance");
    }
    // Reached when all three distances are good, which lets a later failure be logged again.
    warned = false;
    return out;
}

void passCheckpoint(Component& owner, Object* next) {
    if (next)
        setShown(next, true);
    else
        logging::warning(owner.object().path() + " (" + owner.typeName() +
                         "): no next checkpoint is set; passing it only hides it");
    // Runs in both cases, so a checkpoint cannot be passed twice while it stays hidden.
    owner.object().setActive(false);
}

std::string placeText(int standing) {
    static const char* suffixes[3] = {"st", "nd", "rd"};
    // Also keeps the suffix index in range: 0 reads "1st" and 7 reads "3rd".
    standing = std::clamp(standing, 1, 3);
    return std::to_string(standing) + suffixes[standing - 1];
}

std::string playerPlaceText(int standing, bool everyStep) {
    standing = std::clamp(standing, 1, 3);
    return everyStep ? "3/" + placeText(standing) : std::to_string(standing) + "/3";
}

} // namespace kerbside
