#pragma once
// Every key of the saved-state store, in one place. Composite keys are plain concatenation
// with decimal numbers (no separators, no leading zeros): car 12, rim 3 -> "12Wheel3".
// Key texts are kept exactly as the saves have always used them, typos included.

#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/throttle_choice.h"

#include <string>
#include <string_view>

namespace kerbside::keys {

// --- garage and money -------------------------------------------------------------------
inline constexpr std::string_view totalMoney = "totalMoneyKey";
inline constexpr std::string_view firstRunMoney = "FirstRunMoney";
inline constexpr std::string_view selectedPlayerCarIndex = "SelectedPlayerCarIndex";
inline constexpr std::string_view startGame = "Startgame";
inline constexpr std::string_view playerNickname = "PlayerNickname";

// --- tuning ------------------------------------------------------------------------------
inline constexpr std::string_view firstColor = "FirstColor";

// --- levels ------------------------------------------------------------------------------
inline constexpr std::string_view carLevelId = "CarLevelID";
inline constexpr std::string_view carLevelNum = "CarLevelNum";
inline constexpr std::string_view maxLevel = "maksLevel";
inline constexpr std::string_view levelId = "Level_ID";
inline constexpr std::string_view levelNum = "LevelNum";
inline constexpr std::string_view levelsUnlocked = "levelsUnlocked";

// --- open world, weather and fuel ---------------------------------------------------------
inline constexpr std::string_view isPark = "ispark";
inline constexpr std::string_view selectedMap = "SelectedMap";
inline constexpr std::string_view weatherIndex = "weatherindex";
inline constexpr std::string_view saveTime = "savetime";
inline constexpr std::string_view rewardType = "rewardType";

// --- start-up, settings and language -------------------------------------------------------
inline constexpr std::string_view npa = "npa";
inline constexpr std::string_view mobileController = "mobilcontroller";
inline constexpr std::string_view gradualThrottle = gradualThrottleKey;
inline constexpr std::string_view gameLanguage = "GameLanguage";
inline constexpr std::string_view masterVolume = "MasterVolume";
inline constexpr std::string_view currentResolution = "CurrentResgame";
inline constexpr std::string_view resolutionWidth = "witdh";
inline constexpr std::string_view resolutionHeight = "height";
inline constexpr std::string_view resolutionIndex = "index";
inline constexpr std::string_view fps = "fps";

// --- mini-game and tutorials ---------------------------------------------------------------
inline constexpr std::string_view miniGameMode = "QW-ZT-GameMode";
inline constexpr std::string_view miniGameQuality = "QW-ZT-Quality";
inline constexpr std::string_view miniGameSound = "QW-TZ-Sound";
inline constexpr std::string_view miniGameVolume = "QW-ZT-Volume";
inline constexpr std::string_view bestScore = "QW-TZ-BestScore";
inline constexpr std::string_view lastScore = "QW-TZ-LastScore";
inline constexpr std::string_view bestScoreProgressive = "QW-TZ-BestScore-Progresive";
inline constexpr std::string_view lastScoreProgressive = "QW-TZ-LastScore-Progresive";
inline constexpr std::string_view miniGame1Tutorial = "MG1Tut";
inline constexpr std::string_view miniGame5Tutorial = "MG5Tut";

// --- second car-selection screen and first-run defaults ------------------------------------
inline constexpr std::string_view carId = "CarID";
inline constexpr std::string_view firstRun = "FirstRun";
inline constexpr std::string_view coins = "Coins";
inline constexpr std::string_view levelXp = "LevelXP";
inline constexpr std::string_view ambientSound = "AmbientSound";
inline constexpr std::string_view sea = "Sea";
inline constexpr std::string_view controlType = "ControlType";

// Marker values: ownership and one-time markers hold 3, plain flags hold 1.
inline constexpr int ownedMarker = 3;
inline constexpr int flagSet = 1;

// --- composite keys ----------------------------------------------------------------------

// A fixed word then a decimal index: "Engine2", "Car2", "CarMinutes4".
inline std::string indexed(std::string_view word, int index) {
    return std::string(word) + std::to_string(index);
}
// Per car, per item: "12Wheel3".
inline std::string carItem(int car, std::string_view family, int item) {
    return std::to_string(car) + std::string(family) + std::to_string(item);
}
// Per car, selected item: "2BodyColorID".
inline std::string carSelection(int car, std::string_view family) {
    return std::to_string(car) + std::string(family) + "ID";
}
// Per car, a fixed suffix: "3_ReflectionStrength", "3plateID".
inline std::string carSuffix(int car, std::string_view suffix) {
    return std::to_string(car) + std::string(suffix);
}
// The car object's name then a suffix: name + "Owned", name + "_FrontCamber".
inline std::string objectSuffix(std::string_view objectName, std::string_view suffix) {
    return std::string(objectName) + std::string(suffix);
}

inline std::string carOwned(std::string_view carObjectName) {
    return objectSuffix(carObjectName, "Owned");
}
inline std::string carMarker(int car) {
    return indexed("Car", car);
}
inline std::string engineLevel(int car) {
    return indexed("Engine", car);
}
inline std::string speedLevel(int car) {
    return indexed("Speed", car);
}
inline std::string brakeLevel(int car) {
    return indexed("Brake", car);
}
inline std::string reflectionStrength(int car) {
    return carSuffix(car, "_ReflectionStrength");
}
inline std::string plate(int car) {
    return carSuffix(car, "plateID");
}
inline std::string neonColor(std::string_view carIdText) {
    return "NeonColor" + std::string(carIdText);
}
inline std::string carMinutes(int level) {
    return indexed("CarMinutes", level);
}
inline std::string carSeconds(int level) {
    return indexed("CarSeconds", level);
}
// Recorded runs, keys of our own: a level's ghost, as bytes (driving/run_recording.h), and
// the settings' "Ghost:" choice, 0 On (the default) or 1 Off.
inline constexpr std::string_view ghostChoice = "Ghost";
inline constexpr int ghostOff = 1;
inline std::string parkingGhost(int level) {
    return indexed("GhostPark", level);
}
inline std::string raceGhost(int sceneIndex) {
    return indexed("GhostRace", sceneIndex);
}
inline std::string offroadGhost(int level) {
    return indexed("GhostOffroad", level);
}
// The stance keys share their suffixes with the vehicle package's stance save.
inline std::string stance(std::string_view carObjectName, StanceValue value) {
    return objectSuffix(carObjectName, stanceSuffix(value));
}

// The tuning item families; each family's key word is its name.
enum class ItemType {
    Spoiler = 0,
    Wheel = 1,
    Neon = 2,
    BodyColor = 3,
    WheelColor = 4,
    WindowsColor = 5,
    LightColor = 6,
    PatternTexture = 7,
    Egzoz = 8,
    Subwoofer = 9,
    EkParca = 10,
};
inline constexpr int itemTypeCount = 11;

inline std::string_view familyWord(ItemType type) {
    constexpr std::string_view words[itemTypeCount] = {
        "Spoiler",    "Wheel",          "Neon",  "BodyColor", "WheelColor", "WindowsColor",
        "LightColor", "PatternTexture", "Egzoz", "Subwoofer", "EkParca"};
    int i = static_cast<int>(type);
    return i >= 0 && i < itemTypeCount ? words[i] : std::string_view{};
}
inline std::string carItem(int car, ItemType family, int item) {
    return carItem(car, familyWord(family), item);
}
inline std::string carSelection(int car, ItemType family) {
    return carSelection(car, familyWord(family));
}

} // namespace kerbside::keys
