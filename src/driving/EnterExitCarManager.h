#pragma once
// The one switch between driving and walking in the open world. Leaving the car hides the
// driver model, the dashboard and the driving controls, turns the chase camera off and puts
// a walking driver (a copy of `Player`) at the exit point, or at the same point on the car's
// other side when something solid stands there (the player stays in when both are blocked);
// entering does the reverse and removes the walker. The car itself is left as it is.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <vector>

namespace kerbside {

class Object;
struct PrefabData;

class EnterExitCarManager : public Component {
public:
    PrefabData* Player = nullptr; // the walking driver's template
    Ref<Object> exitPosition;
    bool isInsideCar = false;
    Ref<Object> Playerdashboard;
    Ref<Object> playercontroller;
    Ref<Object> PlayerCharacter;
    Ref<Object> DriverCharacter;
    // Buttons that only make sense in the car (doors, air suspension): hidden on foot.
    std::vector<Ref<Object>> drivingButtons;

    void EnterClickButton();
    void ExitClickButton();

    // Whether the Enter/exit press of `frame` is still unused; the first button to ask uses it.
    bool claimPress(std::uint64_t frame);

    void onFrame() override;

    static void describe(TypeBuilder<EnterExitCarManager>& t);

private:
    void lookUpReferences();
    std::uint64_t pressFrame_ = ~std::uint64_t{0};
};

} // namespace kerbside
