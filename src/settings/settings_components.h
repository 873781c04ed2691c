#pragma once
// Registers the language and settings components: the language and its labels, display,
// sound and the throttle choice.

namespace kerbside {

class ComponentRegistry;

void registerSettingsComponents(ComponentRegistry& registry);

} // namespace kerbside
