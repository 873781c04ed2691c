/*
 * Registers the sky, fog and tint colours of LevelStyle as named fields; each string matches the
 * member it is bound to.
 */
#include "minigame/LevelStyle.h"

#include "platform/data/registry.h"

namespace kerbside {

void LevelStyle::describe(TypeBuilder<LevelStyle>& t) {
    t.field("skyTop", &LevelStyle::skyTop);
    t.field("skyHorizon", &LevelStyle::skyHorizon);
    t.field("fogColor", &LevelStyle::fogColor);
    t.field("levelColor", &LevelStyle::levelColor);
    t.field("obstacleColor", &LevelStyle::obstacleColor);
}

} // namespace kerbside
