#pragma once
// Registers the game-core components: wallet, catalogue, garage, start-up and scene flow,
// spawners.

namespace kerbside {

class ComponentRegistry;

void registerCoreComponents(ComponentRegistry& registry);

} // namespace kerbside
