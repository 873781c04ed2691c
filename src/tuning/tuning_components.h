#pragma once

namespace kerbside {

class ComponentRegistry;

// Registers the tuning shop, its panels and appliers, upgrades and wheel stance.
void registerTuningComponents(ComponentRegistry& registry);

} // namespace kerbside
