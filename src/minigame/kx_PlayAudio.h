#pragma once
// Plays one of its clips once, at its object.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <vector>

namespace kerbside {

class AudioClip;

class kx_PlayAudio : public Component {
public:
    std::vector<AudioClip*> Clips;

    // An id outside Clips is logged and plays nothing.
    void Play(int id);
    static void describe(TypeBuilder<kx_PlayAudio>& t);
};

} // namespace kerbside
