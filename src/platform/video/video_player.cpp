/*
 * Plays a clip by keeping its own clock and asking the decoder for the frame due at that time.
 * play opens the decoder and shows the first frame; onFrame adds real time, then either shows the
 * next frame or ends the playback. The clock, not the decoder, decides when the clip is over, so
 * playback without a window or with an unplayable clip still reaches loopPointReached.
 */
#include "platform/video/video_player.h"

#include "platform/data/assets.h"
#include "platform/data/registry.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/video/video_clip.h"
#include "platform/world/world.h"

namespace kerbside {

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", &VideoPlayer::clip);
    t.field("targetImage", &VideoPlayer::targetImage);
    t.field("playOnAwake", &VideoPlayer::playOnAwake);
    t.field("skipWhenSet", &VideoPlayer::skipWhenSet);
    t.field("loopPointReached", &VideoPlayer::loopPointReached);
    t.method("Play", &VideoPlayer::Play);
    t.method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::onStart() {
    // Something may already have called play before this component started; that playback goes on.
    if (playOnAwake && !playing_) play();
}

void VideoPlayer::play() {
    if (playing_) return;
    playing_ = true;
    skipped_ = false;
    time_ = 0.0;
    // The player stays in the playing state with a duration of 0, so the next onFrame ends it and
    // raises the event.
    if (!clip) {
        logging::error(object().path() + ": VideoPlayer has no clip; it ends at once");
        return;
    }
    texture_.path = clip->path;
    if (!clip->problem.empty()) return skip(clip->problem);
    if (!world().platform().hasWindow) return;
    std::string error;
    if (!decoder_.open(clip->file, error)) return skip(clip->path + ": " + error);
    if (targetImage) targetImage->texture = &texture_;
    showFrame();
}

// A clip that cannot be played never holds up what waits for its end: it ends on the next
// frame, as a clip that reached its end does, and the player is told why.
void VideoPlayer::skip(const std::string& why) {
    skipped_ = true;
    logging::error(why + "; the clip is skipped");
    world().platform().notices.show(
        {"video-skipped", "The video could not be played, so it was skipped.", why, true});
}

// The image keeps the last frame written; the next play reopens the file from its beginning.
void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0.0;
    decoder_.close();
}

void VideoPlayer::showFrame() {
    if (!decoder_.isOpen()) return;
    if (decoder_.advanceTo(time_, texture_.rgba)) {
        texture_.width = decoder_.width();
        texture_.height = decoder_.height();
        // A higher version marks the pixels as changed; it stays the same while the current frame
        // still shows.
        ++texture_.version;
    }
}

void VideoPlayer::onFrame() {
    if (!playing_) return;
    const double duration = clip && !skipped_ ? clip->duration : 0.0;
    time_ += world().time().unscaledDeltaTime;
    if (time_ >= duration || skipAsked()) return end();
    showFrame();
}

void VideoPlayer::end() {
    time_ = clip && !skipped_ ? clip->duration : 0.0;
    // The state is settled before the event is raised, so a listener may call play to loop the
    // clip. Closing the decoder afterwards would close the one that listener had just opened.
    playing_ = false;
    decoder_.close();
    loopPointReached.invoke();
}

bool VideoPlayer::skipAsked() const {
    if (skipWhenSet.empty() || store().getInt(skipWhenSet) != 1) return false;
    const Input& in = world().platform().input;
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) return true;
    for (const char* key : {"escape", "return", "keypad enter"})
        if (in.keyDown(key)) return true;
    return false;
}

void VideoPlayer::onDestroy() {
    // The image shows this player's own texture, which goes with it.
    if (Image* image = targetImage; image && image->texture == &texture_) image->texture = nullptr;
}

} // namespace kerbside
