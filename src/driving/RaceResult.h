#pragma once
// The result panel of a race: it shows when the player finishes (the sprint's last gate
// shows it; on the circuit the race clock does). It copies the player's standing as last
// written on the race's on-screen label, which the race clock then puts right with the place
// the player finished in, hides the driving panels and holds the player's car still. Its
// buttons (retry, main menu) belong to the scene's OpenWorldManager. Nothing is paid or
// stored.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Object;
class Text;

class RaceResult : public Component {
public:
    Ref<Text> standingLabel; // the race's on-screen label of the player's standing
    Ref<Text> standingText;  // the panel's copy of it
    std::vector<Ref<Object>> drivingPanels;

    void onEnable() override;

    static void describe(TypeBuilder<RaceResult>& t);
};

} // namespace kerbside
