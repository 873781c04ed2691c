/*
 * Plays a clip chosen by its index in a list as a one-shot through an audio source on the same
 * object.
 */
#include "minigame/kx_PlayAudio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"

#include <string>

namespace kerbside {

void kx_PlayAudio::describe(TypeBuilder<kx_PlayAudio>& t) {
    t.field("Clips", &kx_PlayAudio::Clips);
    t.method("Play", &kx_PlayAudio::Play);
}

void kx_PlayAudio::Play(int id) {
    // The range test comes first, since an empty slot can only be looked at once the index is
    // valid.
    if (id < 0 || id >= static_cast<int>(Clips.size()) || !Clips[id]) {
        logging::warning("kx_PlayAudio on \"" + object().path() + "\" has no clip " +
                         std::to_string(id));
        return;
    }
    AudioSource* source = object().get<AudioSource>();
    if (!source) source = &object().add<AudioSource>();
    source->playOneShot(Clips[id]);
}

} // namespace kerbside
