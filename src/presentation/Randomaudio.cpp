/*
 * Plays a random clip whenever the clock passes nextPlayTime, then draws the next time. onStart
 * seeds the generator before the first schedule, and the times and the clip choices draw from the
 * same rng_ sequence.
 */
#include "presentation/Randomaudio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

#include <algorithm>
#include <functional>

namespace kerbside {

void Randomaudio::describe(TypeBuilder<Randomaudio>& t) {
    t.field("audioClips", &Randomaudio::audioClips);
    t.field("minPlayInterval", &Randomaudio::minPlayInterval);
    t.field("maxPlayInterval", &Randomaudio::maxPlayInterval);
}

// A 32-bit xorshift. The upper 24 bits fit a float exactly, so the result lies in [0, 1) and never
// rounds up to 1.
float Randomaudio::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void Randomaudio::schedule() {
    // Reversed bounds still mean "somewhere between them".
    const float lo = std::min(minPlayInterval, maxPlayInterval);
    const float hi = std::max(minPlayInterval, maxPlayInterval);
    // With bounds 4 and 20, a draw of 0.25 at time 100 gives 100 + 4 + 16 * 0.25 = 108.
    nextPlayTime = static_cast<float>(world().time().time) + lo + (hi - lo) * random01();
}

void Randomaudio::onStart() {
    // Each ambience object draws its own times, the same on every run.
    rng_ = static_cast<std::uint32_t>(std::hash<std::string>{}(object().path())) | 1u;
    audioSource = object().get<AudioSource>();
    if (!audioSource.get())
        logging::warning("Randomaudio on \"" + object().path() +
                         "\": no audio source on its object; nothing plays");
    schedule();
}

void Randomaudio::onFrame() {
    if (static_cast<float>(world().time().time) <= nextPlayTime) return;
    AudioSource* source = audioSource.get();
    if (source && !audioClips.empty()) {
        // A draw of 0.7 with four clips gives 2.8, so index 2; the min holds the index inside the
        // list.
        auto i =
            std::min(audioClips.size() - 1,
                     static_cast<std::size_t>(random01() * static_cast<float>(audioClips.size())));
        source->clip = audioClips[i];
        source->play();
    }
    // Also reached when nothing could play, so the next look comes an interval later.
    schedule();
}

} // namespace kerbside
