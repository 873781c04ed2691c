/*
 * Starts a song in onStart, then checks the audio source each frame and starts the next one once
 * it is no longer playing. Both paths go through PlayNextSong, which does nothing without a source
 * or with an empty list.
 */
#include "presentation/GarajMuzik.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"

namespace kerbside {

void GarajMuzik::describe(TypeBuilder<GarajMuzik>& t) {
    t.field("sarkilar", &GarajMuzik::sarkilar);
    t.field("suankiSarkiIndex", &GarajMuzik::suankiSarkiIndex);
    t.method("PlayNextSong", &GarajMuzik::PlayNextSong);
    t.readout("suankiSarkiIndex", [](const GarajMuzik& m) { return m.suankiSarkiIndex; });
}

void GarajMuzik::onStart() {
    audioKaynak = object().get<AudioSource>();
    if (!audioKaynak.get())
        logging::warning("GarajMuzik on \"" + object().path() +
                         "\": no audio source on its object; no music plays");
    PlayNextSong();
}

void GarajMuzik::PlayNextSong() {
    AudioSource* source = audioKaynak.get();
    const int count = static_cast<int>(sarkilar.size());
    // The empty list must be caught here, before the remainders by count below.
    if (!source || count == 0) return;
    // A scene may set any index; it is brought into the list.
    suankiSarkiIndex = ((suankiSarkiIndex % count) + count) % count;
    source->clip = sarkilar[static_cast<std::size_t>(suankiSarkiIndex)];
    source->play();
    // From here the index names the song to play next, not the one playing; with 3 songs, 2 goes
    // to 0.
    suankiSarkiIndex = (suankiSarkiIndex + 1) % count;
}

void GarajMuzik::onFrame() {
    AudioSource* source = audioKaynak.get();
    if (source && !source->isPlaying()) PlayNextSong();
}

} // namespace kerbside
