#pragma once
// The notice for a car whose model or template cannot be built: the garage shows it while
// that car is on show, and a drive that could not build the player's car brings it back to
// the garage.

namespace kerbside {

class Component;

// Shows the notice naming car `index` (its catalogue name), its file and what went wrong.
void tellCarNotBuilt(const Component& from, int index);
// Takes the notice away (a car that can be built is on show).
void clearCarNotBuilt(const Component& from);

} // namespace kerbside
