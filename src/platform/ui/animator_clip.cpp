/*
 * Registers the clip's name, length, and scale and alpha ends as data fields, so clips can be
 * described in scene data.
 */
#include "platform/ui/animator_clip.h"

#include "platform/data/registry.h"

namespace kerbside {

void AnimatorClip::describe(TypeBuilder<AnimatorClip>& t) {
    t.field("name", &AnimatorClip::name);
    t.field("length", &AnimatorClip::length);
    t.field("scaleFrom", &AnimatorClip::scaleFrom);
    t.field("scaleTo", &AnimatorClip::scaleTo);
    t.field("alphaFrom", &AnimatorClip::alphaFrom);
    t.field("alphaTo", &AnimatorClip::alphaTo);
}

} // namespace kerbside
