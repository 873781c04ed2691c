#pragma once
// The garage's music: the songs of the list one after another, round and round.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class AudioClip;
class AudioSource;

class GarajMuzik : public Component {
public:
    std::vector<AudioClip*> sarkilar;
    Ref<AudioSource> audioKaynak;
    int suankiSarkiIndex = 0;

    // Plays the song at suankiSarkiIndex and moves the index on, wrapping to the first.
    void PlayNextSong();

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<GarajMuzik>& t);
};

} // namespace kerbside
