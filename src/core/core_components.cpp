#include "core/core_components.h"

#include "core/flow_components.h"

namespace kerbside {

void registerCoreComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
}

} // namespace kerbside
