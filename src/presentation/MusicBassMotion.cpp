/*
 * Scales an object each frame from the low end of the music's spectrum. onStart keeps the scale
 * the object was set up with, which step uses as the ceiling during a hit and as the floor between
 * hits, so onStart has to come first. step finds the player afresh each time, settles isBassHit
 * and then moves the enabled axes.
 */
#include "presentation/MusicBassMotion.h"

#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <algorithm>

namespace kerbside {

namespace {

// The lower bound wins when the two cross (a cone set up smaller than minScale).
float clampLowWins(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

void MusicBassMotion::describe(TypeBuilder<MusicBassMotion>& t) {
    t.field("bassThreshold", &MusicBassMotion::bassThreshold);
    t.field("maxScale", &MusicBassMotion::maxScale);
    t.field("minScale", &MusicBassMotion::minScale);
    t.field("scaleSpeed", &MusicBassMotion::scaleSpeed);
    t.field("scaleOnX", &MusicBassMotion::scaleOnX);
    t.field("scaleOnY", &MusicBassMotion::scaleOnY);
    t.field("scaleOnZ", &MusicBassMotion::scaleOnZ);
    t.readout("isBassHit", [](const MusicBassMotion& m) { return m.isBassHit; });
}

void MusicBassMotion::onStart() {
    initialScale = transform().localScale();
}

void MusicBassMotion::onFrame() {
    step(world().time().deltaTime);
}

void MusicBassMotion::step(float dt) {
    Object* player = scene().findWithTag("MusicPlayer");
    if (!player) return; // no music in this scene: the cone keeps its size
    AudioSource* source = player->get<AudioSource>();
    if (!source) {
        missing_.report(*this, "audio source on \"" + player->path() + "\"",
                        "the speaker does not move");
        return;
    }
    // A stopped source counts as no hit, so the cone goes on growing towards maxScale in silence.
    bool hit = false;
    if (source->isPlaying()) {
        std::vector<float> spectrum = source->getSpectrumData(256);
        float bass = 0.0f;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, spectrum.size()); ++i)
            bass += spectrum[i];
        hit = bass > bassThreshold;
    }
    isBassHit = hit;
    glm::vec3 scale = transform().localScale();
    const bool on[3] = {scaleOnX, scaleOnY, scaleOnZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (!on[axis]) continue;
        // The clamp makes the thump: at scale 1.8 with an initial scale of 1, a hit drops the cone
        // to 1 at once, while growing back at scaleSpeed 0.1 adds only 0.002 in a 0.02 s frame.
        if (hit)
            scale[axis] = clampLowWins(scale[axis] - dt * scaleSpeed, minScale, initialScale[axis]);
        else
            scale[axis] = clampLowWins(scale[axis] + dt * scaleSpeed, initialScale[axis], maxScale);
    }
    transform().setLocalScale(scale);
}

} // namespace kerbside
