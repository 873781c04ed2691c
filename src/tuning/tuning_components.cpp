#include "tuning/tuning_components.h"

#include "platform/data/registry.h"
#include "tuning/AirSysyem.h"
#include "tuning/UpgradeLoader.h"
#include "tuning/UpgradeSystem.h"
#include "tuning/WheelCustomizer.h"

namespace kerbside {

void registerTuningComponents(ComponentRegistry& r) {
    r.addComponent<UpgradeSystem>("UpgradeSystem");
    r.addComponent<UpgradeLoader>("UpgradeLoader");
    r.addComponent<WheelCustomizer>("WheelCustomizer");
    r.addComponent<AirSysyem>("AirSysyem");
}

} // namespace kerbside
