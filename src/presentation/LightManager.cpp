/*
 * Registers the two flags as independent fields; nothing here keeps both from being set.
 */
#include "presentation/LightManager.h"

#include "platform/data/registry.h"

namespace kerbside {

void LightManager::describe(TypeBuilder<LightManager>& t) {
    t.field("TCrossroad", &LightManager::TCrossroad);
    t.field("standardCrossroad", &LightManager::standardCrossroad);
}

} // namespace kerbside
