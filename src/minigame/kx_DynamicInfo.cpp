/*
 * Registers the target object and its position, rotation and scale as fields named exactly like
 * the members they bind.
 */
#include "minigame/kx_DynamicInfo.h"

#include "platform/data/registry.h"

namespace kerbside {

void kx_DynamicInfo::describe(TypeBuilder<kx_DynamicInfo>& t) {
    t.field("Transform", &kx_DynamicInfo::Transform);
    t.field("Position", &kx_DynamicInfo::Position);
    t.field("Rotation", &kx_DynamicInfo::Rotation);
    t.field("Scale", &kx_DynamicInfo::Scale);
}

} // namespace kerbside
