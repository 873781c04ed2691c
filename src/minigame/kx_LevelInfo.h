#pragma once
// One speed level of the mini-game: what it is called, how fast the level scrolls, and the
// scores that leave it.

#include "platform/data/type_builder_fwd.h"

#include <string>

namespace kerbside {

class AudioClip;

struct kx_LevelInfo {
    std::string Name;
    std::string SubName; // may be empty
    int Speed = 0;
    int PointsNeeded = 0;     // PickUp score to exceed to leave this level
    int ProgresiveNeeded = 0; // Free score to exceed to leave this level
    int ObstaclesLevel = 0;
    bool isNewLevel = false;          // entering it also changes the visual style
    AudioClip* m_AudioClip = nullptr; // spoken announcement, optional

    static void describe(TypeBuilder<kx_LevelInfo>& t);
};

} // namespace kerbside
