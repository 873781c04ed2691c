#pragma once
// The garage: creates every car of the catalogue hidden, shows one at a time, steps through
// them, buys and selects cars, asks for a nickname on the very first start, keeps the weather,
// quality and touch-layout choices, and leaves for a driving scene behind a loading bar.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Object;
class Text;
class Slider;
class InputField;
class Dropdown;
class T_Money;
class ParticleSystem;
class AudioSource;
class Scene;
struct SceneLoad;
struct SpawnCars;
struct Cars;

class MainMenu : public Component {
public:
    static inline Ref<MainMenu> _instance;

    Ref<Object> carSpawnLocation;
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    // One slot per car template, in catalogue order; a car is built the first time it is
    // shown, so the garage opens with the one car it shows. Empty: not built yet, or its
    // template failed to build.
    std::vector<Ref<Object>> createdCars;
    Ref<T_Money> tMoney;
    int carIndex = 0;
    int modeIndex = 0;
    Ref<Object> playerDriving;
    Ref<Object> loadingScreen;
    Ref<Slider> loadingBar;
    std::shared_ptr<SceneLoad> async;
    Ref<Object> buyCarButton;
    Ref<ParticleSystem> particlebuyEffect;
    Ref<Text> carPrice;
    Ref<Object> selectCarButton;
    Ref<Object> SelectCarpanel;
    Ref<Object> modCarPanel;
    Ref<Object> driveButton; // hidden while the car on show cannot be built; optional
    Ref<Text> vehicleNameText;
    Ref<Object> nicknamePanel;
    Ref<InputField> nicknameInput;
    std::string playerNickname;
    Ref<Text> usernametext;
    Ref<InputField> garagenameinput;
    Ref<AudioSource> mainMenuSoundtrack;
    Ref<Dropdown> weatherDropdown;
    int savedWeatherIndex = 0;
    int mobilcontrollerindex = 0;

    static constexpr const char* defaultNickname = "User Name";
    static constexpr int openWorldBuildIndex = 2;

    // The garage of the scene, cached.
    static MainMenu* Instance(Scene& scene);

    void CreateCars();
    void SpawnCar();
    // The car at an index, built (hidden) on first asking; null when it cannot be.
    Object* carAt(int index);
    void PositiveCarIndex();
    void NegativeCarIndex();
    void BuyCar();
    void SelectCar();
    // Writes the car on show to "CarID", the key the neon glow is stored under, so a glow
    // picked in the garage belongs to the car it was picked on.
    void WriteShownCarId();
    void SelectScene(int levelIndex);
    void SelectOpenWorldMap(int MapMod);
    void Selectweather(int newValue);
    void SetQuality(int index);
    void SetMobileController(int index);
    void OnInputFieldValueChanged(std::string nametext);
    void userStartButton();
    void PlayBuyEffect();
    void QuitGame();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<MainMenu>& t);

private:
    Sequence buyEffect();
    const Cars* entry(int index) const;
    void showNickname();
    void applyTouchLayout(int index);
    static void setShown(Object* o, bool shown);

    SpawnCars* catalogue_ = nullptr;
    std::vector<bool> carTried_; // the slots of createdCars already built, or tried
};

} // namespace kerbside
