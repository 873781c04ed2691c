#pragma once
// Start-up without consent: plays the intro, then loads a scene by name.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class VideoPlayer;

class SplashScreen : public Component {
public:
    Ref<VideoPlayer> videoPlayer;
    std::string nextSceneName;

    void onStart() override;
    void onDestroy() override;
    void OnVideoEnd(VideoPlayer& video);

    static void describe(TypeBuilder<SplashScreen>& t);

private:
    int listener_ = 0;
};

} // namespace kerbside
