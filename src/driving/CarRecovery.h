#pragma once
// Puts the player's car back on its wheels, at rest, on the road, with the chase camera
// behind it: on R (or the gamepad button, or the on-screen button), and by itself when the
// car has fallen below the world or has lain on its roof or side for a few seconds.
//
// Where it goes depends on the scene. In a race (gates set) it is the last gate the player
// passed, kept here since a computer car may move the lit gate on; before the first, the
// grid. In a parking level the level starts again, as its RETRY would; once the level is
// won or lost nothing happens, so the result panel stays. Elsewhere it is the nearest point
// of the road network, the box pieces under `roads`, facing the way the car was going.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace kerbside {

class Object;

class CarRecovery : public Component {
public:
    std::vector<Ref<Object>> roads; // road pieces, or objects whose children are road pieces
    Ref<Object> gates;              // a race's gates, its children in driving order
    Ref<Object> start;              // a race's grid place of the player
    bool parkingLevels = false;     // the scene holds the parking levels ("ispark" 0)
    float floorHeight = -5.0f;      // below this height the car has fallen out of the world
    float upsetSeconds = 3.0f;      // on its roof or side this long puts it back by itself

    // Puts the car back now (the button's and the key's call).
    void Recover();

    int gatesPassed() const { return gatesPassed_; }
    int recoveries() const { return recoveries_; }

    // Late, so a press from the on-screen button made this frame is seen whatever the order.
    void onLateFrame() override;

    static void describe(TypeBuilder<CarRecovery>& t);

    // The pose on the road network nearest to `at`, facing as near `heading` as the road
    // allows; false when there is no road.
    bool nearestRoad(glm::vec3 at, glm::vec3 heading, glm::vec3& position, glm::quat& rotation);

private:
    struct Piece {
        glm::vec3 a, b; // the centre line's ends, on the road's top
    };
    void collectPieces();
    void trackGates(glm::vec3 carPosition);
    void placeCar(Object& car, glm::vec3 position, glm::quat rotation);

    std::vector<Piece> pieces_;
    int gatesPassed_ = 0;
    int recoveries_ = 0;
    float upsetFor_ = 0.0f;
};

} // namespace kerbside
