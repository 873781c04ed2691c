/*
 * Invokes one event when the component is enabled and another when it is disabled, skipping both
 * while the scene is ending so teardown triggers no bindings.
 */
#include "platform/ui/activation_events.h"

#include "platform/data/registry.h"
#include "platform/scene/scene.h"

namespace kerbside {

void ActivationEvents::describe(TypeBuilder<ActivationEvents>& t) {
    t.field("onShown", &ActivationEvents::onShown);
    t.field("onHidden", &ActivationEvents::onHidden);
}

void ActivationEvents::onEnable() {
    if (!scene().ending()) onShown.invoke();
}

void ActivationEvents::onDisable() {
    if (!scene().ending()) onHidden.invoke();
}

} // namespace kerbside
