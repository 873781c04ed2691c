#pragma once
// The player's lane: left and right by arrow keys or A/D, a click or tap on either half of
// the screen, a swipe, or the gamepad's stick ("Horizontal" axis). The object glides to the
// lane's x on real time.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class kx_PlayerLanes : public Component {
public:
    int lanes = 3;
    float laneWidth = 2.5f;
    float moveSeconds = 0.12f;
    float swipePixels = 40.0f;

    int lane() const { return lane_; }
    void MoveLeft() { move(-1); }
    void MoveRight() { move(1); }

    void onCreate() override;
    void onFrame() override;
    static void describe(TypeBuilder<kx_PlayerLanes>& t);

private:
    void move(int by);
    float laneX(int lane) const;
    int lane_ = 0;
    float swipe_ = 0.0f;
    bool swiped_ = false;
    bool tracking_ = false;
    int trackId_ = -1;
    float trackX_ = 0.0f;
    bool stickHeld_ = false;
};

} // namespace kerbside
