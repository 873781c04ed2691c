/*
 * Hands the type builder the fields of one side's record under their names, so scene data can fill
 * them in.
 */
#include "minigame/kx_SidesInfo.h"

#include "platform/data/registry.h"

namespace kerbside {

void kx_SidesInfo::describe(TypeBuilder<kx_SidesInfo>& t) {
    t.field("Side", &kx_SidesInfo::Side);
    t.field("Oposite", &kx_SidesInfo::Oposite);
    t.field("LevelPosition", &kx_SidesInfo::LevelPosition);
    t.field("LevelRotation", &kx_SidesInfo::LevelRotation);
    t.field("YOffSet", &kx_SidesInfo::YOffSet);
}

} // namespace kerbside
