#pragma once
// Registers the presentation components: the garage orbit camera, weather, sky, reflections,
// music and ambient effects.

namespace kerbside {

class ComponentRegistry;

void registerPresentationComponents(ComponentRegistry& registry);

} // namespace kerbside
