#pragma once
// What the two checkpoint kinds share: the player's car as the active player vehicle, the
// three distances of one frame or step, and the finite check that guards the ranking.

#include <array>
#include <optional>
#include <string>

namespace kerbside {

class Component;
class Object;

// The object of the scene's active player vehicle, or null when there is none yet.
Object* activePlayerCar(const Component& owner);

// The straight-line distances from the owner's checkpoint to the player and the two
// computer cars, each computed once. Empty when a car is missing or destroyed or a distance
// is not finite (a car thrown out of the world): that frame or step ranks nothing. The
// reason is logged once, naming the checkpoint, until a frame ranks again (`warned`).
std::optional<std::array<float, 3>> raceDistances(const Component& owner, const Object* player,
                                                  const Object* ai1, const Object* ai2,
                                                  bool& warned);

// The standings labels' words for a standing of 1 to 3 (clamped there): a computer car's
// "2nd", and the player's as each checkpoint kind writes it, "3/2nd" where the gates rank
// every physics step and "2/3" where they rank every frame.
std::string placeText(int standing);
std::string playerPlaceText(int standing, bool everyStep);

// Passing a checkpoint: shows `next` and hides the checkpoint. With no next checkpoint the
// checkpoint only hides, with a log line.
void passCheckpoint(Component& owner, Object* next);

} // namespace kerbside
