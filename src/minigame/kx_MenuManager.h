#pragma once
// The mini-game's menu: mode, sound, volume and quality (kept in the store for the game
// scene), the best and last scores of the chosen mode, play, and back to the garage.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class MiniGame1Tutorial;
class Slider;
class Text;

class kx_MenuManager : public Component {
public:
    Ref<Text> modeText;
    Ref<Text> soundText;
    Ref<Text> qualityText;
    Ref<Text> bestText;
    Ref<Text> lastText;
    Ref<Slider> volumeSlider;
    // Teaches the menu: a step when it opens, the next once a mode is chosen.
    Ref<MiniGame1Tutorial> tutorial;
    std::string gameScene = "Game";
    std::string garageScene = "MainMenu";

    void SetMode(int mode); // 1 PickUp, 2 Free; anything else is refused
    void ToggleSound();
    void SetVolume(float volume);
    void ToggleQuality();
    void Play();
    void BackToGarage();

    void onCreate() override;
    void onDestroy() override;
    static void describe(TypeBuilder<kx_MenuManager>& t);

private:
    void refresh();
    int listener_ = 0;
};

} // namespace kerbside
