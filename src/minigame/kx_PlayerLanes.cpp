/*
 * Turns keys, stick and touches into single lane steps, then slides the object's x towards the
 * chosen lane. Input ends in move, which changes only the lane number; the end of onFrame does the
 * moving, so a new step can redirect a glide halfway. Touch state is carried between frames to
 * tell a swipe from a tap.
 */
#include "minigame/kx_PlayerLanes.h"

#include "minigame/kx_GameManager.h"
#include "platform/data/registry.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void kx_PlayerLanes::describe(TypeBuilder<kx_PlayerLanes>& t) {
    t.field("lanes", &kx_PlayerLanes::lanes);
    t.field("laneWidth", &kx_PlayerLanes::laneWidth);
    t.field("moveSeconds", &kx_PlayerLanes::moveSeconds);
    t.field("swipePixels", &kx_PlayerLanes::swipePixels);
    t.method("MoveLeft", &kx_PlayerLanes::MoveLeft);
    t.method("MoveRight", &kx_PlayerLanes::MoveRight);
    t.readout("lane", [](const kx_PlayerLanes& p) { return p.lane(); });
}

void kx_PlayerLanes::onCreate() {
    // At least one lane is needed: move clamps to lanes - 1, and std::clamp is undefined when the
    // upper bound is below the lower.
    lanes = std::max(lanes, 1);
    lane_ = lanes / 2;
}

// Centres the lanes on x = 0: three lanes of width 2.5 lie at -2.5, 0 and 2.5.
float kx_PlayerLanes::laneX(int lane) const {
    return (static_cast<float>(lane) - static_cast<float>(lanes - 1) * 0.5f) * laneWidth;
}

void kx_PlayerLanes::move(int by) {
    kx_GameManager* game = kx_GameManager::Instance();
    if (game && (game->isGameOver || game->isPause)) return;
    lane_ = std::clamp(lane_ + by, 0, lanes - 1);
}

void kx_PlayerLanes::onFrame() {
    const Input& in = world().platform().input;
    if (in.keyDown("left") || in.keyDown("a")) move(-1);
    if (in.keyDown("right") || in.keyDown("d")) move(1);
    float stick = in.axis("Horizontal");
    if (std::abs(stick) > 0.5f) {
        // One push is one step; the stick must fall back to half or less before it counts again.
        if (!stickHeld_) move(stick < 0 ? -1 : 1);
        stickHeld_ = true;
    } else {
        stickHeld_ = false;
    }
    // The mouse is touch 0. A swipe moves at once; a touch that ends (or is gone, as a
    // click that went down and up within one frame is) without a swipe picks a screen half.
    const Touch* tracked = nullptr;
    for (const Touch& t : in.touches())
        if (t.id == trackId_) tracked = &t;
    if (tracking_ && !tracked) {
        tracking_ = false;
        if (!swiped_) move(trackX_ < in.screenSize().x * 0.5f ? -1 : 1);
    }
    if (!tracking_ && !in.touches().empty() && in.touches().front().phase == TouchPhase::Began &&
        !in.pointerOverInterface()) {
        tracked = &in.touches().front();
        tracking_ = true;
        trackId_ = tracked->id;
        swipe_ = 0.0f;
        swiped_ = false;
    }
    if (tracking_ && tracked) {
        trackX_ = tracked->position.x;
        // Movement adds up with its sign: with 40 pixels needed, 30 right, 10 back and 25 right
        // make 45 and step once to the right.
        swipe_ += tracked->delta.x;
        if (!swiped_ && std::abs(swipe_) >= swipePixels) {
            move(swipe_ < 0 ? -1 : 1);
            swiped_ = true;
        }
        if (tracked->phase == TouchPhase::Ended || tracked->phase == TouchPhase::Canceled) {
            tracking_ = false;
            // A cancelled touch picks no side.
            if (!swiped_ && tracked->phase == TouchPhase::Ended)
                move(trackX_ < in.screenSize().x * 0.5f ? -1 : 1);
        }
    }
    glm::vec3 p = transform().localPosition();
    float target = laneX(lane_);
    float speed = laneWidth / std::max(moveSeconds, 0.01f);
    float stepX = speed * world().time().unscaledDeltaTime;
    // Snaps when the remaining distance is within one step, which prevents overshooting and jitter
    // around the lane.
    p.x = std::abs(target - p.x) <= stepX ? target : p.x + (target > p.x ? stepX : -stepX);
    transform().setLocalPosition(p);
}

} // namespace kerbside
