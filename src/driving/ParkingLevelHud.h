#pragma once
// What a parking level tells the player while it runs: its number ("Level 3") in the
// player's language, and, while the car holds in the spot, a bar that fills over the four
// seconds of the hold beside the countdown digits. It reads the level's manager (the active
// object tagged "Manager") late in the frame, once the manager has seen where the car is,
// and the level being played from the store; it changes neither.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Image;
class Object;
class LevelManager;
class Text;

class ParkingLevelHud : public Component {
public:
    Ref<Object> badge;   // the panel behind the number, shown while a level is played
    Ref<Text> levelText; // "Level N"
    Ref<Image> holdFill; // filled 0..1 over the hold

    // The share of the hold done, 0..1 (0 while the car is not fully in the spot).
    float holdShare() const { return holdShare_; }

    void onStart() override;
    void onLateFrame() override;

    static void describe(TypeBuilder<ParkingLevelHud>& t);

private:
    LevelManager* manager();

    Ref<LevelManager> manager_;
    bool levelSeen_ = false;
    float holdShare_ = 0.0f;
};

} // namespace kerbside
