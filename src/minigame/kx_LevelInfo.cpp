/*
 * Registers the level record's eight fields with the type builder under quoted names, which stay
 * as they are if a C++ member is renamed, so data keyed by them depends on these strings.
 */
#include "minigame/kx_LevelInfo.h"

#include "platform/audio/audio_clip.h"
#include "platform/data/registry.h"

namespace kerbside {

void kx_LevelInfo::describe(TypeBuilder<kx_LevelInfo>& t) {
    t.field("Name", &kx_LevelInfo::Name);
    t.field("SubName", &kx_LevelInfo::SubName);
    t.field("Speed", &kx_LevelInfo::Speed);
    t.field("PointsNeeded", &kx_LevelInfo::PointsNeeded);
    t.field("ProgresiveNeeded", &kx_LevelInfo::ProgresiveNeeded);
    t.field("ObstaclesLevel", &kx_LevelInfo::ObstaclesLevel);
    t.field("isNewLevel", &kx_LevelInfo::isNewLevel);
    t.field("m_AudioClip", &kx_LevelInfo::m_AudioClip);
}

} // namespace kerbside
