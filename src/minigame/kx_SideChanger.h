#pragma once
// Moves the level to one side of the screen (its pose per side is scene data); flipped,
// the camera's picture is mirrored through kx_InvertCamera. Smooth moves blend over
// `smoothSeconds` of real time.

#include "minigame/kx_SidesInfo.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace kerbside {

class kx_InvertCamera;

class kx_SideChanger : public Component {
public:
    Ref<Object> level; // the object moved; this object when not set
    std::vector<kx_SidesInfo> sides;
    Ref<kx_InvertCamera> invert;
    float smoothSeconds = 0.6f;

    void MoveToSide(LevelSides side, bool flipped, bool smooth);
    // For controls and scripts: the side as its number (Up is shown mirrored), at once.
    void MoveToSideIndex(int side);
    LevelSides currentSide() const { return current_; }
    bool flipped() const { return flipped_; }

    void onCreate() override;
    void onFrame() override;
    static void describe(TypeBuilder<kx_SideChanger>& t);

private:
    Object* target() const;
    LevelSides current_ = LevelSides::Down;
    bool flipped_ = false;
    glm::vec3 fromPos_{0.0f}, toPos_{0.0f}, fromRot_{0.0f}, toRot_{0.0f};
    float elapsed_ = 0.0f;
    bool moving_ = false;
};

} // namespace kerbside
