#pragma once
// Plays a video clip onto a texture (and an interface image, when one is given) and raises
// loopPointReached once when the clip's end is reached.
//
// Playback runs in real time, so a time scale of 0 does not freeze the intro. Without a
// window nothing is decoded; the clip still ends at its real duration.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/video/video_decoder.h"

#include <string>

namespace kerbside {

class Image;
class VideoClip;

class VideoPlayer : public Component {
public:
    VideoClip* clip = nullptr;
    Ref<Image> targetImage; // shows the frames; optional
    bool playOnAwake = false;
    // A store key: once it holds 1, a tap, a click, Esc or Enter ends the clip at once (as
    // if it had reached its end). Empty: the clip always plays out.
    std::string skipWhenSet;
    // Raised once per playback, on the frame the clip's end is reached. A player without a
    // clip ends on its first frame, so nothing waits on a missing file forever.
    Event<> loopPointReached;

    void play();
    // Stops and rewinds without raising loopPointReached.
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }
    const Texture& texture() const { return texture_; }

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    static void describe(TypeBuilder<VideoPlayer>& t);

private:
    void Play() { play(); }
    void Stop() { stop(); }
    void showFrame();
    void skip(const std::string& why);
    void end();
    bool skipAsked() const;

    Texture texture_;
    VideoDecoder decoder_;
    bool playing_ = false;
    bool skipped_ = false; // the clip cannot be played: it ends on the first frame
    double time_ = 0.0;
};

} // namespace kerbside
