#pragma once
// Ambient sounds at random moments: one clip of the list, picked at random, every few
// seconds (wind, birds, distant traffic in the open world).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <vector>

namespace kerbside {

class AudioClip;
class AudioSource;

class Randomaudio : public Component {
public:
    std::vector<AudioClip*> audioClips;
    float minPlayInterval = 4.0f;
    float maxPlayInterval = 20.0f;
    Ref<AudioSource> audioSource;
    float nextPlayTime = 0.0f;

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<Randomaudio>& t);

private:
    float random01();
    void schedule();
    std::uint32_t rng_ = 1;
};

} // namespace kerbside
