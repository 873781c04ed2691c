/*
 * Plays the intro and loads the next scene when the video reports its loop point. The listener
 * added in onStart calls back into this component, so onDestroy has to remove it.
 */
#include "core/SplashScreen.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/video/video_player.h"
#include "platform/world/world.h"

namespace kerbside {

void SplashScreen::describe(TypeBuilder<SplashScreen>& t) {
    t.field("videoPlayer", &SplashScreen::videoPlayer);
    t.field("nextSceneName", &SplashScreen::nextSceneName);
}

void SplashScreen::onStart() {
    if (!videoPlayer) {
        // Without a video there is nothing to wait for.
        logging::error(object().path() + ": SplashScreen has no videoPlayer; loading \"" +
                       nextSceneName + "\" at once");
        world().loadScene(nextSceneName);
        return;
    }
    VideoPlayer* video = videoPlayer;
    // Added before play(), so that the end of even a very short video is heard.
    listener_ = video->loopPointReached.addListener([this, video] { OnVideoEnd(*video); });
    video->play();
}

void SplashScreen::onDestroy() {
    // A listener_ of 0 means onStart never subscribed.
    if (videoPlayer && listener_) videoPlayer->loopPointReached.removeListener(listener_);
}

void SplashScreen::OnVideoEnd(VideoPlayer&) {
    world().loadScene(nextSceneName);
}

} // namespace kerbside
