#pragma once
// A checkpoint of a chain that the player or a computer car advances. Every physics step it
// ranks the three cars by their distance to it, nearest first; cars at the same distance
// share a standing. The player's label reads "3/" + standing + suffix ("3/1st"), each
// computer car's standing + suffix ("2nd").

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>
#include <vector>

namespace kerbside {

class Object;
class Text;

class PositionManager : public Component {
public:
    std::array<float, 3> car_position{}; // sorted each step
    Ref<Object> Player;                  // the active player vehicle, found when first needed
    float PlayerPosition = 0.0f;
    float aiPlayerPosition1 = 0.0f;
    float aiPlayerPosition2 = 0.0f;
    std::vector<Ref<Object>> AI; // the two computer cars
    int currentpos = 0;
    int aicurrentpos1 = 0;
    int aicurrentpos2 = 0;
    Ref<Text> Player_posText;
    Ref<Text> ai_1_posText;
    Ref<Text> ai_2_posText;
    Ref<Object> NextCheckPoint;

    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<PositionManager>& t);

private:
    bool warned_ = false;
};

} // namespace kerbside
