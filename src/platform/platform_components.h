#pragma once
// Registers the platform's own component types (interface, rendering, physics, audio, ...).

namespace kerbside {

class ComponentRegistry;

void registerPlatformComponents(ComponentRegistry& registry);

} // namespace kerbside
