/*
 * Binds both crossroad flags to their field names; each starts as false.
 */
#include "presentation/LightManager.h"

namespace kerbside {

void LightManager::describe(TypeBuilder<LightManager>& t) {
    t.field("TCrossroad", &LightManager::TCrossroad);
    t.field("standardCrossroad", &LightManager::standardCrossroad);
}

} // namespace kerbside
