#pragma once

namespace kerbside {

class ComponentRegistry;

// Registers the mini-game's components and records.
void registerMinigameComponents(ComponentRegistry& registry);

} // namespace kerbside
