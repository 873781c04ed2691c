#pragma once
// The garage: creates every car of the catalogue hidden, shows one at a time, steps through
// them, buys and selects cars, asks for a nickname on the very first start, keeps the weather,
// quality and touch-layout choices, and leaves for a driving scene behind a loading bar.

#include "platform/data/registry.h"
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
    static inline MainMenu* _instance = nullptr;

    Object* carSpawnLocation = nullptr;
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Object*> createdCars;
    T_Money* tMoney = nullptr;
    int carIndex = 0;
    int modeIndex = 0;
    Object* playerDriving = nullptr;
    Object* loadingScreen = nullptr;
    Slider* loadingBar = nullptr;
    std::shared_ptr<SceneLoad> async;
    Object* buyCarButton = nullptr;
    ParticleSystem* particlebuyEffect = nullptr;
    Text* carPrice = nullptr;
    Object* selectCarButton = nullptr;
    Object* SelectCarpanel = nullptr;
    Object* modCarPanel = nullptr;
    Text* vehicleNameText = nullptr;
    Object* nicknamePanel = nullptr;
    InputField* nicknameInput = nullptr;
    std::string playerNickname;
    Text* usernametext = nullptr;
    InputField* garagenameinput = nullptr;
    AudioSource* mainMenuSoundtrack = nullptr;
    Dropdown* weatherDropdown = nullptr;
    int savedWeatherIndex = 0;
    int mobilcontrollerindex = 0;

    static constexpr const char* defaultNickname = "User Name";
    static constexpr int openWorldBuildIndex = 2;

    // The garage of the scene, cached.
    static MainMenu* Instance(Scene& scene);

    void CreateCars();
    void SpawnCar();
    void PositiveCarIndex();
    void NegativeCarIndex();
    void BuyCar();
    void SelectCar();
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
    void onDestroy() override;

    static void describe(TypeBuilder<MainMenu>& t);

private:
    Sequence buyEffect();
    const Cars* entry(int index) const;
    void showNickname();
    void applyTouchLayout(int index);
    static void setShown(Object* o, bool shown);

    SpawnCars* catalogue_ = nullptr;
};

} // namespace kerbside
