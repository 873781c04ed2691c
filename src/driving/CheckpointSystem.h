#pragma once
// A checkpoint of a chain that only the player advances. Every frame it ranks the player's
// car and the two computer cars by their distance to it, nearest first, and writes one
// label per place: "1/3".."3/3" on the player's label, "1st".."3rd" over a computer car. On
// a tie the player is served first, then the first computer car.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>

namespace kerbside {

class Object;
class Text;

class CheckpointSystem : public Component {
public:
    std::array<float, 3> DistanceArrays{}; // working storage for the sort
    Ref<Object> PlayerCar;                 // the active player vehicle, found when first needed
    Ref<Object> aiCar01;
    Ref<Object> aiCar02;
    float First = 0.0f;
    float Second = 0.0f;
    float Three = 0.0f;
    Ref<Text> CarplayerText;
    Ref<Text> Car01Text;
    Ref<Text> Car02Text;
    Ref<Object> NextCheckPoint;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<CheckpointSystem>& t);

private:
    bool warned_ = false;
};

} // namespace kerbside
