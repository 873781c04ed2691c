#pragma once
// Start-up with consent: the intro plays, then a player who has not yet accepted the terms
// sees the consent panel; accepting (or having accepted before) loads the next scene by
// build index in the background behind a loading bar.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/world/world.h"

#include <memory>

namespace kerbside {

class VideoPlayer;
class PolicyDataSO;
class TermsDataSO;
class Toggle;
class Button;
class Slider;

class Loading : public Component {
public:
    Ref<VideoPlayer> videoPlayer;
    int nextSceneName = 1; // a build index, despite the name
    Ref<Object> SplashScreen;
    Ref<Object> GDPR;
    PolicyDataSO* _policydata = nullptr;
    TermsDataSO* _termsData = nullptr;
    Ref<Toggle> acceptoggle;
    Ref<Button> AcceptButton;
    Ref<Object> loadingScreen;
    Ref<Slider> loadingBar;
    std::shared_ptr<SceneLoad> async;
    bool SaveDelete = false;

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void OnVideoEnd(VideoPlayer& video);
    void CheckForGDPR();
    void HandleToggleValueChanged(bool value);
    void OnUserClickAccept();
    void OnUserClickCancel();
    void OnUserClickPrivacyPolicy();
    void OnUserClickTerms();

    static void describe(TypeBuilder<Loading>& t);

private:
    void startLoading();
    int videoListener_ = 0;
    int toggleListener_ = 0;
};

} // namespace kerbside
