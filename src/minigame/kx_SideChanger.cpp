/*
 * Looks up a side's pose in the list and puts the level there, either at once or by letting
 * onFrame carry the position over several frames. MoveToSide records the side and sets the
 * mirroring component. It also fills the start and end values that onFrame reads while moving_ is
 * set.
 */
#include "minigame/kx_SideChanger.h"

#include "minigame/kx_InvertCamera.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <algorithm>
#include <string>

namespace kerbside {

void kx_SideChanger::describe(TypeBuilder<kx_SideChanger>& t) {
    t.field("level", &kx_SideChanger::level);
    t.field("sides", &kx_SideChanger::sides);
    t.field("invert", &kx_SideChanger::invert);
    t.field("smoothSeconds", &kx_SideChanger::smoothSeconds);
    t.method("MoveToSide", &kx_SideChanger::MoveToSideIndex);
}

// Can be null when a level was assigned but no longer resolves; callers then move nothing rather
// than this object.
Object* kx_SideChanger::target() const {
    return level.assigned() ? level.get() : &object();
}

void kx_SideChanger::MoveToSideIndex(int side) {
    if (side < 0 || side > 3) {
        logging::warning("kx_SideChanger: no side " + std::to_string(side));
        return;
    }
    MoveToSide(static_cast<LevelSides>(side), side == static_cast<int>(LevelSides::Up), false);
}

void kx_SideChanger::onCreate() {
    // The level starts the right way up until a side is chosen.
    if (kx_InvertCamera* inv = invert.get()) inv->setEnabled(flipped_);
}

void kx_SideChanger::MoveToSide(LevelSides side, bool flipped, bool smooth) {
    current_ = side;
    flipped_ = flipped;
    if (kx_InvertCamera* inv = invert.get()) inv->setEnabled(flipped);
    Object* o = target();
    const kx_SidesInfo* info = nullptr;
    // The scan runs to the end, so the last entry for a side wins. Without one, the side and
    // mirroring still change but no new move starts.
    for (const kx_SidesInfo& s : sides)
        if (s.Side == side) info = &s;
    if (!o || !info) return;
    toPos_ = info->LevelPosition + glm::vec3(0.0f, info->YOffSet, 0.0f);
    toRot_ = info->LevelRotation;
    // Taken from the present position, so a smooth move that interrupts another begins where the
    // level is.
    fromPos_ = o->transform().localPosition();
    fromRot_ = toRot_;
    elapsed_ = 0.0f;
    // A zero duration takes the direct path, as onFrame divides by it.
    moving_ = smooth && smoothSeconds > 0.0f;
    if (!moving_) {
        o->transform().setLocalPosition(toPos_);
        o->transform().setLocalRotation(eulerDegrees(toRot_));
    }
}

void kx_SideChanger::onFrame() {
    if (!moving_) return;
    Object* o = target();
    if (!o) return;
    elapsed_ += world().time().unscaledDeltaTime;
    float t = std::clamp(elapsed_ / smoothSeconds, 0.0f, 1.0f);
    o->transform().setLocalPosition(glm::mix(fromPos_, toPos_, t));
    o->transform().setLocalRotation(eulerDegrees(toRot_));
    moving_ = t < 1.0f;
}

} // namespace kerbside
