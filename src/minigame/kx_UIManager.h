#pragma once
// The mini-game's screens in a run: the start panel, the score panels, pause, and the
// results with the record image and its share button. It follows the run through the
// event bus and calls the run controller from its buttons.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Minigame5Tutorial;
class Text;
struct kx_Message;

class kx_UIManager : public Component {
public:
    Ref<Object> startPanel;
    Ref<Object> hud;
    Ref<Text> scoreText;
    Ref<Object> resultsPanel;
    Ref<Text> resultScoreText;
    Ref<Text> resultBestText;
    Ref<Text> resultLevelText;
    Ref<Object> newBestBadge;
    std::string garageScene = "MainMenu";
    // The controls hint on the start panel; its task is done once a run starts.
    Ref<Minigame5Tutorial> tutorial;

    void Play();
    void PauseButton();
    void Share();
    void Menu();
    void Garage();

    void onCreate() override;
    void onDestroy() override;
    static void describe(TypeBuilder<kx_UIManager>& t);

private:
    void onMessage(const kx_Message& m);
    int listener_ = 0;
    int levelAtEnd_ = 1;
};

} // namespace kerbside
