#pragma once
// Small steps the level components share: showing panels that may be missing, switching on
// the chosen level object, freezing the player's car and adding a reward without overflow.

#include "platform/scene/ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

class AudioSource;
class Component;
class LevelManager;
class Object;
class Scene;

// Shows or hides an object; a missing one is skipped.
void setShown(Object* object, bool shown);

// Switches on levels[id] when 0 <= id < maxLevel and the list holds it; otherwise nothing is
// switched on and the reason is logged. Returns the object switched on, or null.
Object* activateLevel(const Component& owner, const std::vector<Ref<Object>>& levels, int id,
                      int maxLevel, const char* idKey);

// Makes the physics body of the object tagged "Player" kinematic, so physics no longer
// moves it. Logs when there is no such car or body.
void freezePlayerCar(const Component& owner);

// What an obstacle needs of its level, kept so that a hit after the level manager is gone
// still sounds the alarm and shows the lose panel.
struct LevelLinks {
    Ref<AudioSource> alarmSound;
    Ref<Object> loseMenu;
    Ref<Object> controller;
    Ref<Object> dashboardPanel;
    Ref<Object> optionsPanel;
    Ref<Object> timeDownMenu;

    static LevelLinks of(const LevelManager& manager);
};

// The LevelManager on the active object tagged "Manager", or null (logged for `owner`).
LevelManager* findLevelManager(const Component& owner);

// Why a level was lost, written on the lose panel's "Reason" label (its Say speaks it in
// the player's language). A panel without that label is left as it is.
void tellLossReason(Object* loseMenu, const std::string& reason);
inline constexpr const char* lossByTime = "Time is up";
inline constexpr const char* lossByCone = "You hit a cone";
inline constexpr const char* lossByParkedCar = "You hit a parked car";

// a + b, held inside the range of a stored integer.
std::int32_t saturatingAdd(std::int64_t a, std::int64_t b);

} // namespace kerbside
